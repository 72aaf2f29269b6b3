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

#include "engine/web/WebCache.h"
#include "engine/web/WebTransport.h"

namespace engine {

class CurlLibrary;

// The one thread that runs every transfer (libcurl's multi interface, so slow servers do not
// hold up the others), decodes pictures and keeps the download cache. The thread starts with
// the first job and runs until stop().
class WebWorker final : public WebTransport {
public:
    explicit WebWorker(std::size_t cacheCapacityBytes);
    ~WebWorker() override;
    WebWorker(const WebWorker&) = delete;
    WebWorker& operator=(const WebWorker&) = delete;

    void submit(WebJob job) override;
    // Cheap enough to ask every frame: one atomic load.
    bool hasResults() const override { return hasResults_.load(std::memory_order_acquire); }
    // Swaps the finished results into `out`, which must be empty; keeps both buffers' memory.
    void takeResults(std::vector<WebResult>& out) override;
    void waitForResults(std::chrono::milliseconds timeout) override;
    // Aborts transfers in flight, joins the thread and gives back the requests it did not finish.
    // Finished results stay to be taken.
    std::vector<std::shared_ptr<WebRequest>> stop() override;

    void clearCache() override;
    void setCacheCapacity(std::size_t capacityBytes) override;
    std::size_t cachedBytes() const override;

private:
    struct Transfer;
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user);
    void run();
    void begin(WebJob job, std::vector<std::unique_ptr<Transfer>>& active);
    void finish(Transfer& transfer, int code);
    void publish(WebResult result);

    mutable std::mutex mutex_;
    std::condition_variable resultsReady_;
    std::vector<WebJob> queue_;
    std::vector<WebResult> results_;
    std::vector<std::shared_ptr<WebRequest>> abandoned_;
    std::atomic<bool> hasResults_{false};
    bool stopping_ = false;
    WebCache cache_;
    const CurlLibrary* curl_ = nullptr;  // opened with the first job
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::thread thread_;
};

}  // namespace engine
