#pragma once
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Texture.h"
#include "engine/web/WebRequest.h"

namespace engine {

// What a request needs to be carried out, copied when it is made so the transport never reads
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

// The result of a job whose answer arrived with `status` and `body`: the text, or the picture
// decoded from it (a Decode error when it is none). Both transports finish their jobs through it.
WebResult finishedJob(WebJob& job, long status, std::string body);

// Carries out the game's GET requests and keeps the download cache: on the desktop a worker
// thread, in the browser the page's own fetch. Results wait until the main thread takes them.
class WebTransport {
public:
    // The transport of the platform the game was built for.
    static std::unique_ptr<WebTransport> create(std::size_t cacheCapacityBytes);

    virtual ~WebTransport() = default;

    virtual void submit(WebJob job) = 0;
    // Cheap enough to ask every frame.
    virtual bool hasResults() const = 0;
    // Swaps the finished results into `out`, which must be empty.
    virtual void takeResults(std::vector<WebResult>& out) = 0;
    // Waits at most `timeout` for a result, where the platform can wait at all.
    virtual void waitForResults(std::chrono::milliseconds timeout) = 0;
    // Abandons transfers in flight and gives back the requests it did not finish. Finished
    // results stay to be taken.
    virtual std::vector<std::shared_ptr<WebRequest>> stop() = 0;

    virtual void clearCache() = 0;
    virtual void setCacheCapacity(std::size_t capacityBytes) = 0;
    virtual std::size_t cachedBytes() const = 0;
};

}  // namespace engine
