#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

// Opens store and web pages for the player. Only http, https and market addresses are
// accepted; anything else is refused with one log line. Every accepted address is recorded
// (tests and the headless event stream read it); the desktop opener is started only when
// launching is enabled, with the address as its single argument and never through a shell.
// Main thread only.
class UrlOpener {
public:
    using Listener = std::function<void(std::string_view url)>;

    UrlOpener() = default;
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // True when the address was accepted (recorded, and launched if enabled).
    bool open(std::string_view url);

    // Off by default: tests and headless runs only record.
    void setLaunchEnabled(bool enabled) { launchEnabled_ = enabled; }
    bool launchEnabled() const { return launchEnabled_; }
    // The desktop opener, looked up on PATH unless it holds a '/'.
    void setProgram(std::string program) { program_ = std::move(program); }
    const std::string& program() const { return program_; }

    void setListener(Listener listener) { listener_ = std::move(listener); }
    const std::vector<std::string>& openedUrls() const { return opened_; }
    void clearOpenedUrls() { opened_.clear(); }

private:
    void launch(const std::string& url);
    void reapChildren();

    bool launchEnabled_ = false;
    std::string program_ = "xdg-open";
    Listener listener_;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;
};

}  // namespace engine
