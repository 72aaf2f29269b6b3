#include <emscripten.h>

#include <cstdlib>
#include <unordered_map>

#include "engine/web/WebCache.h"
#include "engine/web/WebTransport.h"

namespace engine {
namespace {

// The page's fetch, through browser.js. False when the environment has no fetch at all (node
// without it): the request then fails at once.
extern "C" int browser_fetch(int id, const char* url, int timeoutMs, double maxBytes);

class FetchTransport;
FetchTransport* g_transport = nullptr;

// The game's requests on the browser's fetch, with the desktop's rules: the size cap stops a
// download as soon as the body passes it, the total timeout aborts it, an answer of 400 or
// above is an HTTP error and is not read, and finished bodies are cached by address. The
// browser runs the transfers; their ends arrive on the main thread between frames.
class FetchTransport final : public WebTransport {
public:
    explicit FetchTransport(std::size_t cacheCapacityBytes) : cache_(cacheCapacityBytes) { g_transport = this; }
    ~FetchTransport() override {
        if (g_transport == this) g_transport = nullptr;
    }

    void submit(WebJob job) override {
        if (const WebCache::Entry* hit = job.useCache ? cache_.find(job.url) : nullptr) {
            const long status = hit->status;
            std::string body = hit->body;
            results_.push_back(finishedJob(job, status, std::move(body)));
            return;
        }
        const int id = nextId_++;
        if (!browser_fetch(id, job.url.c_str(), static_cast<int>(job.totalTimeoutMs), static_cast<double>(job.maxBodyBytes))) {
            WebResult failed;
            failed.request = std::move(job.request);
            failed.error = WebError::Network;
            failed.message = "no fetch in this environment";
            results_.push_back(std::move(failed));
            return;
        }
        inFlight_.emplace(id, std::move(job));
    }

    bool hasResults() const override { return !results_.empty(); }
    void takeResults(std::vector<WebResult>& out) override { std::swap(out, results_); }
    // The page cannot wait: answers arrive only once the frame has given the browser back its turn.
    void waitForResults(std::chrono::milliseconds) override {}

    std::vector<std::shared_ptr<WebRequest>> stop() override {
        std::vector<std::shared_ptr<WebRequest>> unfinished;
        for (auto& [id, job] : inFlight_) unfinished.push_back(std::move(job.request));
        inFlight_.clear();
        return unfinished;
    }

    void clearCache() override { cache_.clear(); }
    void setCacheCapacity(std::size_t capacityBytes) override { cache_.setCapacity(capacityBytes); }
    std::size_t cachedBytes() const override { return cache_.bytes(); }

    // From browser.js when a transfer ended.
    void finished(int id, long status, WebError error, std::string message, std::string body) {
        const auto it = inFlight_.find(id);
        if (it == inFlight_.end()) return;  // abandoned by stop()
        WebJob job = std::move(it->second);
        inFlight_.erase(it);
        if (error == WebError::None) {
            if (job.useCache) cache_.put(job.url, status, body);
            results_.push_back(finishedJob(job, status, std::move(body)));
            return;
        }
        WebResult failed;
        failed.request = std::move(job.request);
        failed.status = status;
        failed.error = error;
        failed.message = error == WebError::TooLarge ? "response is larger than " + std::to_string(job.maxBodyBytes) + " bytes"
                         : error == WebError::HttpStatus ? "HTTP " + std::to_string(status)
                                                         : std::move(message);
        results_.push_back(std::move(failed));
    }

private:
    WebCache cache_;
    std::unordered_map<int, WebJob> inFlight_;
    std::vector<WebResult> results_;
    int nextId_ = 1;
};

}  // namespace

std::unique_ptr<WebTransport> WebTransport::create(std::size_t cacheCapacityBytes) {
    return std::make_unique<FetchTransport>(cacheCapacityBytes);
}

}  // namespace engine

// Kinds match browser.js: 0 done, 1 network, 2 timeout, 3 HTTP status, 4 too large. Takes
// ownership of the malloc'd body and message.
extern "C" EMSCRIPTEN_KEEPALIVE void browser_fetch_done(int id, int status, int kind, char* body, int length, char* message) {
    using engine::WebError;
    static constexpr WebError kinds[] = {WebError::None, WebError::Network, WebError::Timeout, WebError::HttpStatus,
                                         WebError::TooLarge};
    std::string text = body ? std::string(body, static_cast<std::size_t>(length)) : std::string();
    std::string why = message ? std::string(message) : std::string();
    std::free(body);
    std::free(message);
    if (engine::g_transport && kind >= 0 && kind < 5) engine::g_transport->finished(id, status, kinds[kind], std::move(why), std::move(text));
}
