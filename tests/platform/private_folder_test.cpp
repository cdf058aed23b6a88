/*
 * Checks PrivateFolderFault and UserRuntimeFolder. PrivateFolderFault creates a folder, or accepts
 * an existing one only when it is a real directory rather than a symlink and is closed to other
 * users. UserRuntimeFolder uses XDG_RUNTIME_DIR only when that folder is private; otherwise it
 * uses a per-user folder under TMPDIR named with the effective user id.
 */
#include "platform/private_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

TEST(PrivateFolder, IsMadeClosedToOthersAndNeverTakenFromSomethingElse)
{
    TempDir dir;
    fs::create_directory(dir.Path() / "open");
    fs::permissions(dir.Path() / "open", fs::perms::owner_all | fs::perms::others_all);
    fs::create_directory(dir.Path() / "mine");
    fs::permissions(dir.Path() / "mine", fs::perms::owner_all);
    test::WriteFile(dir.File("file"), "");
    fs::create_directory_symlink(dir.Path() / "mine", dir.Path() / "link");
    struct Case {
        const char* name;
        const char* fault;
    };
    const Case cases[] = {
        {"new", ""},
        {"mine", ""},
        {"open", "other users have access to it"},
        {"file", "it is not a folder"},
        {"link", "it is not a folder"},
        {"missing/new", "No such file or directory"},
    };
    // An empty fault means the folder is usable. A folder already open to others is refused, but
    // its permissions are left as they were, as the check after the loop shows.
    for (const Case& c : cases) EXPECT_EQ(PrivateFolderFault(dir.File(c.name)), c.fault) << c.name;
    EXPECT_EQ(fs::status(dir.Path() / "new").permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir.Path() / "open").permissions(), fs::perms::owner_all | fs::perms::others_all);
}

// Sets an environment variable for one test, or removes it, and puts it back afterwards.
class ScopedEnv {
public:
    // The old value is captured before the change so the destructor can restore it, or unset the
    // variable if it had none.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrivateFolder, TheRuntimeFolderOnlyWhenItIsPrivate)
{
    TempDir dir;
    fs::create_directory(dir.Path() / "run");
    fs::permissions(dir.Path() / "run", fs::perms::owner_all);
    fs::create_directory(dir.Path() / "shared");
    fs::permissions(dir.Path() / "shared", fs::perms::all);
    const ScopedEnv temp("TMPDIR", dir.Path().string());
    const std::string own = dir.File("quorvane2-" + std::to_string(::geteuid()));
    // An unset or empty XDG_RUNTIME_DIR and one open to all users both fall back to the folder
    // under TMPDIR.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {dir.File("run"), dir.File("run")},
        {dir.File("shared"), own},
        {std::nullopt, own},
        {"", own},
    };
    for (const auto& [runtime, folder] : cases) {
        const ScopedEnv env("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(UserRuntimeFolder(), folder) << runtime.value_or("(unset)");
    }
}

}  // namespace
}  // namespace qv::platform
