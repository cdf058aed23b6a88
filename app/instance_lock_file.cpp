#include "instance_lock_file.h"

#include <iostream>

#include "platform/private_folder.h"

namespace qv::qt {
namespace {

// A lock that cannot be made must not keep the tool from running at all: it runs without the
// check, and says so.
bool WithoutTheCheck(const std::string& why)
{
    std::cerr << "quorvane2: starting without the check for another running instance: " << why << "\n";
    return true;
}

}  // namespace

InstanceLockFile::InstanceLockFile(const std::string& fileName)
    : folder_(platform::UserRuntimeFolder()), path_(folder_ + "/" + fileName)
{
}

bool InstanceLockFile::TryLock()
{
    // In a folder others can write to, another user's file would refuse every start.
    if (const std::string fault = platform::PrivateFolderFault(folder_); !fault.empty())
        return WithoutTheCheck("the folder " + folder_ + " cannot hold its lock: " + fault);
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(path_));
    if (lock_->tryLock(0)) return true;
    if (lock_->error() != QLockFile::LockFailedError)
        return WithoutTheCheck("the lock file " + path_ + " cannot be made");
    std::cerr << "quorvane2: not started: another instance is running (it holds " << path_ << ")\n";
    return false;
}

}  // namespace qv::qt
