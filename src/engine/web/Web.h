#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/web/UrlOpener.h"
#include "engine/web/WebRequest.h"

namespace engine {

class WebTransport;
struct WebResult;

struct WebSettings {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{15000};
    // A larger body fails the request with WebError::TooLarge.
    std::size_t maxBodyBytes = 1 << 20;
    long maxRedirects = 3;
    // Addresses plus bodies kept by the download cache.
    std::size_t cacheCapacityBytes = 8 << 20;
};

// The game's web access: GET requests for texts and pictures run on the platform's transport
// (a worker thread on the desktop, fetch in the browser) and finish on the main thread in
// pump(), which the frame loop calls once per frame. Only http and https addresses are fetched.
// Finished bodies are cached by address until clearCache(). Every call is for the main thread.
class Web {
public:
    explicit Web(WebSettings settings = {});
    ~Web();
    Web(const Web&) = delete;
    Web& operator=(const Web&) = delete;

    // Applies to requests made afterwards (the cache capacity at once).
    void configure(const WebSettings& settings);
    const WebSettings& settings() const { return settings_; }

    std::shared_ptr<WebRequest> getText(std::string_view url);
    std::shared_ptr<WebRequest> getTexture(std::string_view url);
    // A text request that neither reads nor fills the download cache: it tells whether the
    // server answers now.
    std::shared_ptr<WebRequest> getTextUncached(std::string_view url);

    // Hands finished results to their requests. Without any, costs one atomic load.
    void pump();
    // Pumps until every request made so far is done; false when `timeout` ran out first.
    bool waitIdle(std::chrono::milliseconds timeout);
    // Requests made and not yet done.
    std::size_t pendingCount() const { return outstanding_; }

    void clearCache();
    std::size_t cachedBytes() const;

    // Joins the worker. Results already finished are handed over; every other request is done
    // with WebError::Cancelled. A later request starts the worker again.
    void shutdown();

    bool openURL(std::string_view url) { return opener_.open(url); }
    UrlOpener& urlOpener() { return opener_; }

private:
    std::shared_ptr<WebRequest> get(std::string_view url, bool picture, bool useCache);
    void handOver(bool logFailures);
    void deliver(WebResult& result, bool logFailures);

    WebSettings settings_;
    std::unique_ptr<WebTransport> worker_;
    std::vector<WebResult> handover_;
    std::vector<WebResult> refused_;
    std::size_t outstanding_ = 0;
    UrlOpener opener_;
};

// The game's web service.
Web& web();

}  // namespace engine
