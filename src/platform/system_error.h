#pragma once
// The error of the system call that just failed, for the file services.

#include <cerrno>
#include <system_error>

namespace qv::platform {

// EIO when the call set no error number.
inline std::error_code LastSystemError() { return std::error_code(errno != 0 ? errno : EIO, std::generic_category()); }

}  // namespace qv::platform
