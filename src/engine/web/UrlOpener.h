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
// A desktop has no store app, so a market address opens the store's web page for the same
// game instead, when one is configured. Main thread only.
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
    // The store's web page of a game, "{id}" standing for its identifier
    // ("https://store.example.com/apps/{id}"); empty when there is none.
    void setStorePageTemplate(std::string storePage) { storePage_ = std::move(storePage); }
    // The web page a market address opens on a desktop: the template with the identifier of
    // "market://details?id=..." put in. Empty without a template or when the address names no
    // well-formed identifier.
    std::string storePageFor(std::string_view marketUrl) const;

    void setListener(Listener listener) { listener_ = std::move(listener); }
    const std::vector<std::string>& openedUrls() const { return opened_; }
    void clearOpenedUrls() { opened_.clear(); }

private:
    void launch(const std::string& url);
    void reapChildren();

    bool launchEnabled_ = false;
    std::string program_ = "xdg-open";
    std::string storePage_;
    Listener listener_;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;
};

}  // namespace engine
