/*
 * Carries out GET requests on one background thread with libcurl's multi interface. submit()
 * queues a job and wakes the thread; run() passes queued jobs to begin(), which answers from the
 * cache or starts a transfer, and gives completed ones to finish(), whose result publish() leaves
 * for takeResults(). mutex_ guards the queue, results, abandoned requests, stop flag and cache.
 * submit() and stop() change thread_ and multi_ without it, so they belong on one thread.
 */
#include "engine/web/WebWorker.h"

#include <algorithm>
#include <mutex>

#include "engine/web/CurlLibrary.h"

namespace engine {

// libcurl keeps raw pointers to this struct (onBody's `user`, errorText), so it must stay at one
// address until its easy handle is cleaned up. The active list therefore holds unique_ptrs.
struct WebWorker::Transfer {
    WebJob job;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* multiOf(void* handle) { return static_cast<CURLM*>(handle); }

}  // namespace

// Stops the download as soon as the body would pass the limit, so a huge answer never sits
// in memory.
std::size_t WebWorker::onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // A body of exactly the limit passes: with a limit of 1000 and 900 bytes held, a chunk of 100
    // is kept and one of 200 refused. Returning less than `length` makes libcurl abort with a
    // write error; tooLarge lets finish() tell it from a real one.
    if (transfer.body.size() + length > transfer.job.maxBodyBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.body.append(data, length);
    return length;
}

std::unique_ptr<WebTransport> WebTransport::create(std::size_t cacheCapacityBytes) {
    return std::make_unique<WebWorker>(cacheCapacityBytes);
}

WebWorker::WebWorker(std::size_t cacheCapacityBytes) : cache_(cacheCapacityBytes) {}

WebWorker::~WebWorker() { stop(); }

void WebWorker::submit(WebJob job) {
    // No thread runs before the first job or after stop(). A failed open leaves curl_ null, so the
    // next job tries again, and this one fails through the usual results.
    if (!thread_.joinable()) {
        std::string error;
        if (!curl_) curl_ = CurlLibrary::open(error);
        if (!curl_) {
            WebResult failed;
            failed.request = std::move(job.request);
            failed.error = WebError::Network;
            failed.message = error;
            publish(std::move(failed));
            return;
        }
        multi_ = curl_->multiInit();
        thread_ = std::thread(&WebWorker::run, this);
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    // The thread may be asleep in multiPoll(). This is the one multi call libcurl allows from
    // another thread, and a wakeup sent while nobody polls ends the next poll at once.
    curl_->multiWakeup(multiOf(multi_));
}

void WebWorker::takeResults(std::vector<WebResult>& out) {
    std::lock_guard lock(mutex_);
    std::swap(out, results_);
    // Cleared under the lock, or a result published between the swap and the store would lose its
    // flag and lie unnoticed.
    hasResults_.store(false, std::memory_order_release);
}

void WebWorker::waitForResults(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    resultsReady_.wait_for(lock, timeout, [this] { return !results_.empty(); });
}

std::vector<std::shared_ptr<WebRequest>> WebWorker::stop() {
    if (!thread_.joinable()) return {};
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_->multiWakeup(multiOf(multi_));
    thread_.join();
    // Only after the join: run() uses the multi handle until it returns and detaches the easy
    // handles itself.
    curl_->multiCleanup(multiOf(multi_));
    multi_ = nullptr;

    std::lock_guard lock(mutex_);
    // Lets a later submit() start a fresh thread.
    stopping_ = false;
    std::vector<std::shared_ptr<WebRequest>> unfinished = std::move(abandoned_);
    abandoned_.clear();
    for (auto& job : queue_) unfinished.push_back(std::move(job.request));
    queue_.clear();
    return unfinished;
}

void WebWorker::clearCache() {
    std::lock_guard lock(mutex_);
    cache_.clear();
}

void WebWorker::setCacheCapacity(std::size_t capacityBytes) {
    std::lock_guard lock(mutex_);
    cache_.setCapacity(capacityBytes);
}

std::size_t WebWorker::cachedBytes() const {
    std::lock_guard lock(mutex_);
    return cache_.bytes();
}

void WebWorker::run() {
    CURLM* multi = multiOf(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    std::vector<WebJob> incoming;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // The lock covers just the swap, since begin() and finish() lock mutex_ themselves and
            // it is not recursive.
            incoming.swap(queue_);
        }
        for (auto& job : incoming) begin(std::move(job), active);
        incoming.clear();

        int running = 0;
        curl_->multiPerform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_->multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = std::find_if(active.begin(), active.end(),
                                            [&](const auto& t) { return t->easy == message->easy_handle; });
            if (found == active.end()) continue;
            // finish() comes first because it reads the status from the easy handle, and removing
            // that handle invalidates `message`.
            finish(**found, message->data.result);
            curl_->multiRemoveHandle(multi, (*found)->easy);
            curl_->easyCleanup((*found)->easy);
            active.erase(found);
        }
        // Sleeps until a socket is ready, a libcurl timer runs out or submit()/stop() wakes it.
        curl_->multiPoll(multi, nullptr, 0, 1000, nullptr);
    }
    std::lock_guard lock(mutex_);
    for (auto& transfer : active) {
        curl_->multiRemoveHandle(multi, transfer->easy);
        curl_->easyCleanup(transfer->easy);
        abandoned_.push_back(std::move(transfer->job.request));
    }
}

void WebWorker::begin(WebJob job, std::vector<std::unique_ptr<Transfer>>& active) {
    {
        std::unique_lock lock(mutex_);
        if (const WebCache::Entry* hit = job.useCache ? cache_.find(job.url) : nullptr) {
            // `hit` points into the cache, so status and body are copied before the lock goes.
            // publish() takes the same lock, and a picture is decoded without holding up the main
            // thread.
            const long status = hit->status;
            std::string body = hit->body;
            lock.unlock();
            publish(finishedJob(job, status, std::move(body)));
            return;
        }
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    CURL* easy = curl_->easyInit();
    transfer->easy = easy;
    curl_->easySetopt(easy, CURLOPT_URL, transfer->job.url.c_str());
    // Other schemes, also when reached by a redirect, fail with CURLE_UNSUPPORTED_PROTOCOL, which
    // finish() reports as BadUrl.
    curl_->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easySetopt(easy, CURLOPT_MAXREDIRS, transfer->job.maxRedirects);
    curl_->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, transfer->job.connectTimeoutMs);
    curl_->easySetopt(easy, CURLOPT_TIMEOUT_MS, transfer->job.totalTimeoutMs);
    // An announced length over the limit fails before any of the body is read.
    curl_->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->job.maxBodyBytes));
    // Error pages are not read at all.
    curl_->easySetopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_->easySetopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_->easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_->easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_->multiAddHandle(multiOf(multi_), easy);
    active.push_back(std::move(transfer));
}

void WebWorker::finish(Transfer& transfer, int code) {
    long status = 0;
    curl_->easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    const auto result = static_cast<CURLcode>(code);
    if (result == CURLE_OK && status < 400) {
        if (transfer.job.useCache) {
            std::lock_guard lock(mutex_);
            // Stored before the move below empties the body. The cache holds the raw bytes, so a
            // picture is decoded again on a hit.
            cache_.put(transfer.job.url, status, transfer.body);
        }
        publish(finishedJob(transfer.job, status, std::move(transfer.body)));
        return;
    }
    WebResult failed;
    failed.request = std::move(transfer.job.request);
    failed.status = status;
    const std::string detail = transfer.errorText[0] ? transfer.errorText : curl_->easyStrerror(result);
    // Order matters: an abort by onBody arrives as a write error and would otherwise end up as
    // Network, while an announced length over the limit has its own code.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        failed.error = WebError::TooLarge;
        failed.message = "response is larger than " + std::to_string(transfer.job.maxBodyBytes) + " bytes";
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        failed.error = WebError::Timeout;
        failed.message = "timed out: " + detail;
    } else if (result == CURLE_HTTP_RETURNED_ERROR || status >= 400) {
        failed.error = WebError::HttpStatus;
        failed.message = "HTTP " + std::to_string(status);
    } else if (result == CURLE_UNSUPPORTED_PROTOCOL) {
        failed.error = WebError::BadUrl;
        failed.message = detail;
    } else {
        failed.error = WebError::Network;
        failed.message = detail;
    }
    publish(std::move(failed));
}

void WebWorker::publish(WebResult result) {
    {
        std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
        hasResults_.store(true, std::memory_order_release);
    }
    resultsReady_.notify_all();
}

}  // namespace engine
