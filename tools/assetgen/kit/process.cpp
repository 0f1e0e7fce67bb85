/*
 * Runs a program found on PATH with its own argument and environment lists, blocking until it
 * ends, and makes temporary file names. The two functions are independent; the counter behind the
 * names is the one piece of state kept between calls. Nothing is created at a returned path, so
 * the caller both writes the file and removes it.
 */
#include "kit/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

extern char** environ;

namespace wl::gen {

int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The child's environment is built here rather than set in ours: other threads start programs too.
    std::vector<char*> vars;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        bool replaced = false;
        // Comparing up to and including the '=' matches whole names: PULSE_SERVER=x compares 13
        // characters, so an inherited PULSE_SERVER_2=y stays.
        for (const std::string& over : env)
            replaced = replaced || var.compare(0, over.find('=') + 1, over, 0, over.find('=') + 1) == 0;
        if (!replaced) vars.push_back(*e);
    }
    for (const std::string& over : env)
        vars.push_back(const_cast<char*>(over.c_str()));
    vars.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), vars.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string temporaryPath(const std::string& stem, const std::string& extension) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    if (ec) dir = "/tmp";
    return (dir / ("wavelorn-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + stem +
                   extension))
        .string();
}

}  // namespace wl::gen
