#pragma once
// The program's single-instance lock: a lock file in a folder private to the user (see
// platform/private_folder.h), held for as long as the process runs. A file left behind by a
// process that no longer runs is taken over. Why a start is refused, or runs without the
// check, goes to the standard error stream.

#include <QLockFile>
#include <QString>

#include <memory>
#include <string>

#include "platform/instance_lock.h"

namespace qv::qt {

class InstanceLockFile final : public platform::InstanceLock {
public:
    explicit InstanceLockFile(const std::string& fileName = "quorvane2.lock");
    bool TryLock() override;

private:
    std::string folder_;
    std::string path_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace qv::qt
