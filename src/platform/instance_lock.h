#pragma once
// The test for another running instance of the program. The program's lock is a file in the
// user's runtime folder (app/); tests use their own.

namespace qv::platform {

class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Takes the lock for this process, which holds it until it ends. False when another
    // running instance holds it.
    virtual bool TryLock() = 0;
};

}  // namespace qv::platform
