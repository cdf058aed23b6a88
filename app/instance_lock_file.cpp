#include "instance_lock_file.h"

#include <QDir>
#include <QStandardPaths>

namespace qv::qt {

InstanceLockFile::InstanceLockFile(const QString& fileName)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    path_ = QDir(folder).filePath(fileName);
    lock_ = std::make_unique<QLockFile>(path_);
}

bool InstanceLockFile::TryLock()
{
    if (lock_->tryLock(0)) return true;
    // Only a lock held by a running instance refuses the start; a folder the lock cannot be
    // made in must not keep the tool from running at all.
    return lock_->error() != QLockFile::LockFailedError;
}

}  // namespace qv::qt
