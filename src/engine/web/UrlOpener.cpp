#include "engine/web/UrlOpener.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/config/AppConfig.h"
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
    if (Url::scheme(text) != "market") {
        launch(text);
        return true;
    }
    if (const std::string page = storePageFor(text); !page.empty())
        launch(page);
    else
        Log::info("UrlOpener: no store app on this desktop and no store page for " + text);
    return true;
}

std::string UrlOpener::storePageFor(std::string_view marketUrl) const {
    if (storePage_.empty()) return {};
    // The scheme is matched without regard to case, the rest exactly.
    constexpr std::string_view kPath = "://details?id=";
    const std::size_t afterScheme = Url::scheme(marketUrl).size();
    if (marketUrl.substr(afterScheme, kPath.size()) != kPath) return {};
    std::string_view id = marketUrl.substr(afterScheme + kPath.size());
    id = id.substr(0, id.find('&'));
    // Only a plain package name goes into the page's address: the rest of a remote address
    // may hold anything.
    if (!AppConfig::isValidApplicationId(id)) return {};
    std::string page = storePage_;
    constexpr std::string_view kSlot = "{id}";
    for (std::size_t at = page.find(kSlot); at != std::string::npos; at = page.find(kSlot, at + id.size()))
        page.replace(at, kSlot.size(), id);
    return page;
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
