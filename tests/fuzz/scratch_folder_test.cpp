// The fuzz targets' scratch folder: a run that ends, by exiting or by a failed check, leaves no
// folder behind.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/checks.h"

namespace qv::fuzz {
namespace {

// The scratch folder that a child process used before it ended as `end` ends it, and how it
// ended.
std::pair<std::string, int> FolderOfAChildThat(void (*end)())
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const std::string file = ScratchFile("input.bin");
        std::ofstream(file) << "scratch";
        const std::string folder = std::filesystem::path(file).parent_path().string();
        if (::write(pipeEnds[1], folder.data(), folder.size()) != static_cast<ssize_t>(folder.size())) ::_exit(3);
        ::close(pipeEnds[1]);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        end();
        ::_exit(4);  // not reached
    }
    ::close(pipeEnds[1]);
    std::string folder;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) folder.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {folder, status};
}

TEST(ScratchFolder, IsRemovedWithItsFilesWhenTheTargetExitsOrFailsACheck)
{
    const auto [exited, exitStatus] = FolderOfAChildThat([] { std::exit(0); });
    ASSERT_FALSE(exited.empty());
    EXPECT_TRUE(WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0);
    EXPECT_FALSE(std::filesystem::exists(exited)) << exited;

    const auto [failed, failStatus] = FolderOfAChildThat([] { Require(false); });
    ASSERT_FALSE(failed.empty());
    EXPECT_TRUE(WIFSIGNALED(failStatus) && WTERMSIG(failStatus) == SIGABRT);
    EXPECT_FALSE(std::filesystem::exists(failed)) << failed;
    EXPECT_NE(failed, exited);
}

}  // namespace
}  // namespace qv::fuzz
