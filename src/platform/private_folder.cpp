/*
 * Checks or creates a folder closed to other users, and picks the folder for this user's runtime
 * files.
 */
#include "platform/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace qv::platform {
namespace {

std::string Check(const std::string& path)
{
    struct stat st {};
    // lstat does not follow a link, so a link to a folder fails the S_ISDIR test below.
    if (::lstat(path.c_str(), &st) != 0) return std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "it is not a folder";
    if (st.st_uid != ::geteuid()) return "it belongs to another user";
    if ((st.st_mode & 077) != 0) return "other users have access to it";
    return {};
}

}  // namespace

std::string PrivateFolderFault(const std::string& path)
{
    // An existing path is left as it is and only checked. The umask can only narrow mode 0700 on a
    // new folder.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
    return Check(path);
}

std::string UserRuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
        if (Check(runtime).empty()) return runtime;
    std::error_code ec;
    const auto temp = std::filesystem::temp_directory_path(ec);
    return ((ec ? std::filesystem::path("/tmp") : temp) / ("quorvane2-" + std::to_string(::geteuid()))).string();
}

}  // namespace qv::platform
