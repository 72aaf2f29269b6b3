#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/web/WebCache.h"
#include "engine/web/WebRequest.h"

namespace engine {

// What a request needs on the worker, copied when it is made so the worker never reads
// main-thread state.
struct WebJob {
    std::shared_ptr<WebRequest> request;
    std::string url;
    bool picture = false;
    // False for a request that must reach the server every time (the connectivity probe).
    bool useCache = true;
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    std::size_t maxBodyBytes = 0;
    long maxRedirects = 0;
};

// A finished job, waiting for the main thread to hand it to its request.
struct WebResult {
    std::shared_ptr<WebRequest> request;
    WebError error = WebError::None;
    std::string message;
    long status = 0;
    std::string body;
    std::shared_ptr<Texture> texture;
};

// The one thread that runs every transfer (libcurl's multi interface, so slow servers do not
// hold up the others), decodes pictures and keeps the download cache. The thread starts with
// the first job and runs until stop().
class WebWorker {
public:
    explicit WebWorker(std::size_t cacheCapacityBytes);
    ~WebWorker();
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    void submit(WebJob job);
    // Cheap enough to ask every frame: one atomic load.
    bool hasResults() const { return hasResults_.load(std::memory_order_acquire); }
    // Swaps the finished results into `out`, which must be empty; keeps both buffers' memory.
    void takeResults(std::vector<WebResult>& out);
    void waitForResults(std::chrono::milliseconds timeout);
    // Aborts transfers in flight, joins the thread and gives back the requests it did not finish.
    // Finished results stay to be taken.
    std::vector<std::shared_ptr<WebRequest>> stop();

    void clearCache();
    void setCacheCapacity(std::size_t capacityBytes);
    std::size_t cachedBytes() const;

private:
    struct Transfer;
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user);
    void run();
    void begin(WebJob job, std::vector<std::unique_ptr<Transfer>>& active);
    void finish(Transfer& transfer, int code);
    WebResult complete(WebJob& job, long status, std::string body);
    void publish(WebResult result);

    mutable std::mutex mutex_;
    std::condition_variable resultsReady_;
    std::vector<WebJob> queue_;
    std::vector<WebResult> results_;
    std::vector<std::shared_ptr<WebRequest>> abandoned_;
    std::atomic<bool> hasResults_{false};
    bool stopping_ = false;
    WebCache cache_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::thread thread_;
};

}  // namespace engine
