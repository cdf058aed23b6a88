/*
 * Starts the simulator with its standard output on a pipe, takes the first line it prints as the
 * device path, and later ends it with SIGTERM and reaps it; Stop and the destructor share pid_,
 * which is -1 once the child is gone.
 */
#include "convsim_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace qv::sim {

ConvsimProcess::ConvsimProcess(const std::string& executable, const std::vector<std::string>& args)
{
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the pipe's write end becomes standard output and its read end is closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    std::vector<std::string> argStrings{executable};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its own write end so that read sees end of file if the child exits before a
    // newline.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + executable);
    }
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') devicePath_ += c;
    close(out[0]);
    // End of file before any byte, or a newline first, leaves the path empty.
    if (devicePath_.empty()) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        throw std::runtime_error(executable + " printed no device");
    }
}

ConvsimProcess::~ConvsimProcess() { Stop(); }

void ConvsimProcess::Stop()
{
    if (pid_ < 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace qv::sim
