/*
 * Creates requests, passes acceptable ones to the transport as jobs and writes the results back
 * into the request objects shared with callers. Refused addresses skip the transport and wait in
 * their own list until the same hand-over step. A count of outstanding requests rises when one is
 * made and falls when it is delivered or cancelled; waiting for idle relies on it.
 */
#include "engine/web/Web.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/web/Url.h"
#include "engine/web/WebTransport.h"

namespace engine {
namespace {

Url::Verdict checkFetchable(std::string_view url) { return Url::check(url, {"http", "https"}); }

}  // namespace

Web::Web(WebSettings settings)
    : settings_(settings), worker_(WebTransport::create(settings.cacheCapacityBytes)) {}

Web::~Web() { shutdown(); }

void Web::configure(const WebSettings& settings) {
    settings_ = settings;
    worker_->setCacheCapacity(settings.cacheCapacityBytes);
}

std::shared_ptr<WebRequest> Web::getText(std::string_view url) { return get(url, false, true); }
std::shared_ptr<WebRequest> Web::getTexture(std::string_view url) { return get(url, true, true); }
std::shared_ptr<WebRequest> Web::getTextUncached(std::string_view url) { return get(url, false, false); }

std::shared_ptr<WebRequest> Web::get(std::string_view url, bool picture, bool useCache) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::string(url)));
    // Counted before the address check, because a refused request also passes through deliver(),
    // which lowers the count.
    ++outstanding_;
    if (const auto verdict = checkFetchable(url); verdict != Url::Verdict::Allowed) {
        // Refused at once but still finished in pump(), so callers have one path for failures.
        WebResult refused;
        refused.request = request;
        refused.error = WebError::BadUrl;
        refused.message = Url::describe(verdict, url);
        refused_.push_back(std::move(refused));
        return request;
    }
    // The job carries its own copy of the limits, so a later configure() doesn't change a request
    // already submitted.
    WebJob job;
    job.request = request;
    job.url = request->url();
    job.picture = picture;
    job.useCache = useCache;
    job.connectTimeoutMs = static_cast<long>(settings_.connectTimeout.count());
    job.totalTimeoutMs = static_cast<long>(settings_.totalTimeout.count());
    job.maxBodyBytes = settings_.maxBodyBytes;
    job.maxRedirects = settings_.maxRedirects;
    worker_->submit(std::move(job));
    return request;
}

void Web::pump() { handOver(true); }

void Web::handOver(bool logFailures) {
    if (refused_.empty() && !worker_->hasResults()) return;
    if (worker_->hasResults()) {
        worker_->takeResults(handover_);
        for (auto& result : handover_) deliver(result, logFailures);
        // Dropping the results here also drops their references to the requests, which then live
        // only as long as someone else holds them.
        handover_.clear();
    }
    for (auto& result : refused_) deliver(result, logFailures);
    refused_.clear();
}

void Web::deliver(WebResult& result, bool logFailures) {
    WebRequest& request = *result.request;
    request.done_ = true;
    request.status_ = result.status;
    request.errorKind_ = result.error;
    // The message, body and texture are moved out of the result, so the log lines below read the
    // request's copy.
    request.error_ = std::move(result.message);
    request.text_ = std::move(result.body);
    request.texture_ = std::move(result.texture);
    --outstanding_;
    if (!logFailures || result.error == WebError::None) return;
    // A refused address may hold anything; only addresses that passed the check are logged.
    if (checkFetchable(request.url_) != Url::Verdict::Allowed)
        Log::info("Web: " + request.error_);
    else
        Log::info("Web: " + request.url_ + ": " + request.error_);
}

bool Web::waitIdle(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Pumping comes before the deadline test, so even a zero timeout delivers what is ready.
        pump();
        if (outstanding_ == 0) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        // Sleeps at most 50 ms a round, or less near the deadline: with 30 ms left it waits up to
        // 30.
        worker_->waitForResults(std::min(left, std::chrono::milliseconds(50)));
    }
}

void Web::clearCache() { worker_->clearCache(); }
std::size_t Web::cachedBytes() const { return worker_->cachedBytes(); }

void Web::shutdown() {
    // The worker stops first, so the hand-over that follows picks up the results it had finished;
    // what it returns is cancelled below without passing through deliver().
    const auto unfinished = worker_->stop();
    // No log lines here: this also runs while the program exits, after the log may be gone.
    handOver(false);
    for (const auto& request : unfinished) {
        request->done_ = true;
        request->errorKind_ = WebError::Cancelled;
        request->error_ = "cancelled";
        --outstanding_;
    }
}

Web& web() {
    // Built on the first call and destroyed at program exit, where the destructor runs shutdown().
    static Web instance;
    return instance;
}

}  // namespace engine
