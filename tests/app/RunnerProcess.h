#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The game's executable run as a player or a tester runs it, in a fresh temporary folder.
class RunnerProcess {
public:
    struct Result {
        int status = -1;  // exit status, or -1 when it did not exit normally
        std::string out;
        std::string err;
    };

    RunnerProcess();
    ~RunnerProcess();
    RunnerProcess(const RunnerProcess&) = delete;
    RunnerProcess& operator=(const RunnerProcess&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path path(const std::string& name) const { return dir_ / name; }
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;

    // Runs RUNNER_BINARY with `args` in dir() and waits for it; `env` ("NAME=value") adds to
    // the environment.
    Result run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) const;

private:
    std::filesystem::path dir_;
};
