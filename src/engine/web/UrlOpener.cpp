#include "engine/web/UrlOpener.h"

#include "engine/config/AppConfig.h"
#include "engine/core/Log.h"
#include "engine/web/Url.h"

namespace engine {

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

}  // namespace engine
