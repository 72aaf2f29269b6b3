#include "engine/web/UrlOpener.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/web/Url.h"

extern char** environ;

namespace engine {

UrlOpener::~UrlOpener() { reapChildren(); }

bool UrlOpener::open(std::string_view url) {
    if (const auto verdict = Url::check(url, {"http", "https", "market"}); verdict != Url::Verdict::Allowed) {
        Log::error("UrlOpener: " + Url::describe(verdict, url));
        return false;
    }
    std::string text(url);
    opened_.push_back(text);
    if (listener_) listener_(text);
    if (!launchEnabled_) return true;
    if (Url::scheme(text) == "market")
        Log::info("UrlOpener: no store app on this desktop for " + text);
    else
        launch(text);
    return true;
}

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
