#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/web/UrlOpener.h"

extern char** environ;

// Starting the desktop's opener for an address.
namespace engine {

UrlOpener::~UrlOpener() { reapChildren(); }

void UrlOpener::launch(const std::string& url) {
    reapChildren();
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error("UrlOpener: could not start " + program_ + ": " + std::strerror(rc));
        return;
    }
    children_.push_back(pid);
}

// The opener hands the address to a browser and exits; collect it so no zombie stays behind.
void UrlOpener::reapChildren() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace engine
