/*
 * Compares two paths by file identity when both exist, otherwise by their resolved spelling.
 */
#include "platform/same_file.h"

#include <filesystem>

namespace qv::platform {

bool SameFile(const std::string& a, const std::string& b)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    // An error means one of the paths is missing. Both are then resolved as far as they exist, or
    // compared lexically if that fails.
    if (!ec) return false;  // both exist and differ
    const fs::path first = fs::weakly_canonical(a, ec);
    if (ec) return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
    const fs::path second = fs::weakly_canonical(b, ec);
    if (ec) return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
    return first == second;
}

}  // namespace qv::platform
