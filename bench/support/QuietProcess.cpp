/*
 * Starts a child process with posix_spawn and file actions that open its standard output and error
 * on /dev/null, leaving the caller's own streams untouched.
 */
#include "support/QuietProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace bench {

pid_t spawnQuietly(std::vector<std::string> args) {
    std::vector<char*> argv;
    // These pointers borrow from args, which is taken by value and so outlives the posix_spawn
    // call.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    return spawned == 0 ? pid : 0;
}

}  // namespace bench
