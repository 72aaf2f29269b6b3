/*
 * Runs an httplib server on its own thread and answers GET requests from a table of routes that
 * tests fill in while it runs. A request is counted, its route is copied under the lock, and the
 * answer is then made without the lock; huge bodies are produced chunk by chunk after the handler
 * has returned. One mutex guards the routes, the statistics and the stop flag, because test
 * threads and server threads share them. One condition variable announces both a stream's end and
 * the shutdown.
 */
#include "support/HttpTestServer.h"

#include <httplib.h>
#include <stdexcept>
#include <sys/socket.h>

namespace {

// A small send buffer keeps the server from racing far ahead of a client that stops reading,
// so bytesStreamed() shows where the client cut the download.
void smallSendBuffer(socket_t sock) {
    int yes = 1;
    // The callback takes the place of httplib's default socket setup, so address reuse has to be
    // asked for here.
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    int size = 64 * 1024;
    setsockopt(sock, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
}

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

HttpTestServer::HttpTestServer() : server_(std::make_unique<httplib::Server>()) {
    server_->set_socket_options(smallSendBuffer);
    server_->set_keep_alive_max_count(1);
    // One pattern catches every path and the lookup happens per request, so routes can be added or
    // replaced after the server has started.
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) { serve(request, response); });
    // Binding happens before the thread starts, so the port is known once the constructor returns,
    // and a failed bind throws with no thread to join.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ < 0) throw std::runtime_error("test HTTP server cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only takes effect once the accept loop runs.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpTestServer::~HttpTestServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Wakes slow routes still waiting out their delay; httplib waits for running handlers when it
    // shuts down, so the join below would otherwise last as long as the delay.
    changed_.notify_all();
    server_->stop();
    thread_.join();
}

std::string HttpTestServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void HttpTestServer::add(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

void HttpTestServer::route(const std::string& path, std::string body, std::string contentType, int status) {
    Route r;
    r.status = status;
    r.contentType = std::move(contentType);
    r.body = std::move(body);
    add(path, std::move(r));
}

void HttpTestServer::slowRoute(const std::string& path, std::chrono::milliseconds delay, std::string body) {
    Route r;
    r.kind = Kind::Slow;
    r.delay = delay;
    r.body = std::move(body);
    add(path, std::move(r));
}

void HttpTestServer::hugeRoute(const std::string& path, std::size_t bytes, bool announceLength) {
    Route r;
    r.kind = Kind::Huge;
    r.contentType = "application/octet-stream";
    r.bytes = bytes;
    r.announceLength = announceLength;
    add(path, std::move(r));
}

void HttpTestServer::redirect(const std::string& path, std::string location) {
    Route r;
    r.kind = Kind::Redirect;
    r.status = 302;
    // For a redirect the body field carries the target location.
    r.body = std::move(location);
    add(path, std::move(r));
}

int HttpTestServer::hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = stats_.find(path);
    return found == stats_.end() ? 0 : found->second.hits;
}

std::size_t HttpTestServer::bytesStreamed(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = stats_.find(path);
    return found == stats_.end() ? 0 : found->second.streamed;
}

bool HttpTestServer::waitStreamEnded(const std::string& path, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // A path with no stream so far counts as ended and returns true at once, so wait only after
    // the request is known to have arrived. False means the timeout passed first.
    return changed_.wait_for(lock, timeout, [&] { return !stats_[path].streaming; });
}

void HttpTestServer::serve(const httplib::Request& request, httplib::Response& response) {
    Route route;
    {
        std::unique_lock lock(mutex_);
        // Counted before the lookup and before any delay, so unregistered paths and slow requests
        // still in progress count too.
        ++stats_[request.path].hits;
        const auto found = routes_.find(request.path);
        if (found == routes_.end()) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        // The copy lets the answer be built without the lock, even if a test replaces the route
        // meanwhile.
        route = found->second;
        // The wait releases the mutex, so other requests are served during the delay. It yields
        // true only on shutdown, and the handler then leaves without filling in an answer.
        if (route.kind == Kind::Slow && changed_.wait_for(lock, route.delay, [this] { return stopping_; })) return;
    }
    switch (route.kind) {
        case Kind::Plain:
        case Kind::Slow:
            response.status = route.status;
            response.set_content(route.body, route.contentType);
            break;
        case Kind::Redirect:
            response.set_redirect(route.body, route.status);
            break;
        case Kind::Huge:
            stream(request.path, route, response);
            break;
    }
}

void HttpTestServer::stream(const std::string& path, const Route& route, httplib::Response& response) {
    {
        std::lock_guard lock(mutex_);
        // A repeated request starts again from zero, so the count belongs to the latest stream of
        // this path.
        stats_[path].streamed = 0;
        stats_[path].streaming = true;
    }
    const std::size_t total = route.bytes;
    // Writes one chunk of filler; false once the client has gone.
    auto write = [this, path, total](std::size_t offset, httplib::DataSink& sink) {
        static const std::string filler(kChunk, 'x');
        // The last chunk is cut to what is left: 150000 bytes go out as 65536, 65536 and 18928.
        const std::size_t n = std::min(kChunk, total - offset);
        if (!sink.write(filler.data(), n)) return false;
        std::lock_guard lock(mutex_);
        stats_[path].streamed += n;
        return true;
    };
    // httplib calls this when it lets go of the provider, after a complete body as well as after a
    // broken connection, so a waiting test wakes in both cases.
    auto ended = [this, path](bool) {
        {
            std::lock_guard lock(mutex_);
            stats_[path].streaming = false;
        }
        changed_.notify_all();
    };
    if (route.announceLength) {
        response.set_content_provider(
            total, route.contentType,
            [write](std::size_t offset, std::size_t, httplib::DataSink& sink) { return write(offset, sink); }, ended);
    } else {
        response.set_chunked_content_provider(
            route.contentType,
            [write, total](std::size_t offset, httplib::DataSink& sink) {
                // A chunked body has no announced length, so the provider itself must say when it
                // is complete; without done() it would be asked for more.
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                return write(offset, sink);
            },
            ended);
    }
}
