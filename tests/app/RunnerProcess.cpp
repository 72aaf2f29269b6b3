/*
 * Starts the game's executable as a child process and collects its exit status and output. Each
 * object owns a temporary folder, made by the constructor and deleted by the destructor, which is
 * the child's working folder and the place that write() and read() use.
 */
#include "app/RunnerProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {
int& counter() {
    static int c = 0;
    return c;
}
}  // namespace

// The process id keeps test processes apart and the counter the objects within one, as in
// runner-app-4321-0. A folder left by an earlier process with the same id is emptied first.
RunnerProcess::RunnerProcess()
    : dir_(std::filesystem::temp_directory_path() /
           ("runner-app-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
}

RunnerProcess::~RunnerProcess() { std::filesystem::remove_all(dir_); }

void RunnerProcess::write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
}

std::string RunnerProcess::read(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

RunnerProcess::Result RunnerProcess::run(const std::vector<std::string>& args, const std::vector<std::string>& env) const {
    std::vector<std::string> argv{RUNNER_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // These pointers lead into argv's strings, so argv must not change from here on.
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const std::string out = (dir_ / ".stdout").string();
    const std::string err = (dir_ / ".stderr").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files instead of pipes: the child cannot stall on a full pipe while waitpid() waits for it.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    // The caller's entries come first, so a lookup that takes the first match finds them before
    // inherited ones.
    std::vector<std::string> environment(env);
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Result r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read(".stdout");
    r.err = read(".stderr");
    return r;
}
