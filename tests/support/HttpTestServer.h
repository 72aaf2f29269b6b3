#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// A real HTTP server on 127.0.0.1 at a free port, serving the routes a test registers. Every
// connection closes after one answer, so the server stops at once when the test ends.
class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(std::string_view path) const;

    // GET `path` answers `status` with `body`. Unregistered paths answer 404.
    void route(const std::string& path, std::string body, std::string contentType = "text/plain", int status = 200);
    // Answers only after `delay`, or when the server stops, whichever comes first.
    void slowRoute(const std::string& path, std::chrono::milliseconds delay, std::string body);
    // Streams `bytes` bytes made on the fly (no memory held), with a Content-Length header or chunked.
    void hugeRoute(const std::string& path, std::size_t bytes, bool announceLength);
    // Answers 302 to `location`.
    void redirect(const std::string& path, std::string location);

    // Requests that reached `path`.
    int hits(const std::string& path) const;
    // Body bytes of a huge route the socket accepted before the stream ended.
    std::size_t bytesStreamed(const std::string& path) const;
    // Waits until the last stream of a huge route ended (finished or cut by the client).
    bool waitStreamEnded(const std::string& path, std::chrono::milliseconds timeout);

private:
    enum class Kind { Plain, Slow, Huge, Redirect };
    struct Route {
        Kind kind = Kind::Plain;
        int status = 200;
        std::string contentType = "text/plain";
        std::string body;
        std::chrono::milliseconds delay{0};
        std::size_t bytes = 0;
        bool announceLength = true;
    };
    struct Stats {
        int hits = 0;
        std::size_t streamed = 0;
        bool streaming = false;
    };

    void add(const std::string& path, Route route);
    void serve(const httplib::Request& request, httplib::Response& response);
    void stream(const std::string& path, const Route& route, httplib::Response& response);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Route> routes_;
    std::map<std::string, Stats> stats_;
    bool stopping_ = false;
};
