#pragma once
// The program's single-instance lock: a lock file in the user's runtime folder, held for as
// long as the process runs. A file left behind by a process that no longer runs is taken over.

#include <QLockFile>
#include <QString>

#include <memory>

#include "platform/instance_lock.h"

namespace qv::qt {

class InstanceLockFile final : public platform::InstanceLock {
public:
    explicit InstanceLockFile(const QString& fileName = "quorvane2.lock");
    bool TryLock() override;

    const QString& Path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace qv::qt
