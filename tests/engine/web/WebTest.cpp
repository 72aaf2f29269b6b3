/*
 * Runs the Web service against a local HTTP server and checks results, limits, caching and
 * shutdown. A test sets up routes, starts requests and calls waitIdle, after which each request
 * holds either its text or texture, or an error kind with a message. The server's hit counters
 * show whether a request used the network or was answered from the cache or refused beforehand.
 * Settings are changed through configure before the requests they should affect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/web/Web.h"
#include "support/HttpTestServer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using namespace std::chrono_literals;
using engine::WebError;

namespace {

// Packs tightly stored RGBA rows into a PNG held in memory. The encoder hands its output to a
// plain function pointer, so the lambda captures nothing and gets the target string through the
// context argument.
std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

// Big-endian width and height of the PNG header, which the decoder reads before any pixel.
std::string withAnnouncedSize(std::string png, std::uint32_t width, std::uint32_t height) {
    // The fields start after the 8-byte signature and the 4-byte length and 4-byte type of the
    // first chunk, so width sits at 16 and height at 20. A width of 16000 is written as 00 00 3e
    // 80. The chunk's checksum is not recomputed.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>((width >> (24 - 8 * i)) & 0xff);
        png[20 + i] = static_cast<char>((height >> (24 - 8 * i)) & 0xff);
    }
    return png;
}

class WebTest : public ::testing::Test {
protected:
    WebTest() { engine::Log::clear(); }

    // Starts a request and waits until the service is idle, so the returned request is finished
    // unless the wait itself failed. It uses EXPECT because the ASSERT macros return without a
    // value and cannot be used in a function that returns one.
    std::shared_ptr<engine::WebRequest> fetchText(const std::string& url) {
        auto request = web.getText(url);
        EXPECT_TRUE(web.waitIdle(10s));
        return request;
    }

    // Declared first so it outlives the web service and its open connections.
    HttpTestServer server;
    engine::Web web;
};

TEST_F(WebTest, TextArrivesOnlyThroughPump) {
    server.route("/hello", "hi there");
    auto request = web.getText(server.url("/hello"));
    // Waits up to about a second for the server to see the request, then a little longer for the
    // reply to come back. The request must still be pending, because nothing has delivered results
    // on this thread yet.
    for (int i = 0; i < 500 && server.hits("/hello") == 0; ++i) std::this_thread::sleep_for(2ms);
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(web.pendingCount(), 1u);

    // waitIdle does the delivery, so the same request is finished right after it.
    ASSERT_TRUE(web.waitIdle(10s));
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->ok()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->text(), "hi there");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->texture(), nullptr);
    EXPECT_EQ(web.pendingCount(), 0u);
}

TEST_F(WebTest, BodiesReachTheCallerByteForByte) {
    // The explicit length of 8 keeps the part after the zero byte; built from the literal alone,
    // the string would end at "nul". The empty body counts as a successful text.
    const std::vector<std::string> bodies = {
        "a\r\nb\r\nc",   "a\rb\rc",     "a\nb\nc", "mixed\r\nline\rends\n", "\r\n\r\n",
        "ends in CR\r", std::string("nul\0byte", 8), "",
    };
    std::vector<std::shared_ptr<engine::WebRequest>> requests;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        server.route("/body" + std::to_string(i), bodies[i]);
        requests.push_back(web.getText(server.url("/body" + std::to_string(i))));
    }
    // The requests are all started before the single wait, so each body must also reach the
    // request it belongs to.
    ASSERT_TRUE(web.waitIdle(10s));
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(requests[i]->ok()) << requests[i]->error();
        EXPECT_EQ(requests[i]->text(), bodies[i]);
    }
}

TEST_F(WebTest, ErrorStatusesFail) {
    server.route("/forbidden", "no", "text/plain", 403);
    server.route("/broken", "oops", "text/plain", 500);
    const struct {
        const char* path;
        long status;
    } cases[] = {{"/missing", 404}, {"/forbidden", 403}, {"/broken", 500}};
    // The status code stays readable after a failure, but the error page's body is withheld from
    // text().
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = fetchText(server.url(c.path));
        EXPECT_TRUE(request->isDone());
        EXPECT_FALSE(request->ok());
        EXPECT_EQ(request->errorKind(), WebError::HttpStatus);
        EXPECT_EQ(request->status(), c.status);
        EXPECT_EQ(request->error(), "HTTP " + std::to_string(c.status));
        EXPECT_EQ(request->text(), "");
    }
    EXPECT_TRUE(engine::Log::contains(server.url("/missing") + ": HTTP 404"));
}

TEST_F(WebTest, SlowServerTimesOut) {
    engine::WebSettings settings;
    settings.totalTimeout = 300ms;
    web.configure(settings);
    server.slowRoute("/slow", 10s, "late");

    const auto start = std::chrono::steady_clock::now();
    auto request = fetchText(server.url("/slow"));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(request->errorKind(), WebError::Timeout) << request->error();
    EXPECT_EQ(request->text(), "");
    // The bound lies well above the 300 ms timeout to allow for a busy machine, and well below the
    // 10 seconds the server takes to answer.
    EXPECT_LT(took, 5s);
}

TEST_F(WebTest, OversizedBodyIsCutOffAtTheLimit) {
    constexpr std::size_t kBody = 10 * 1000 * 1000;
    // An announced length could be refused from the headers alone. A chunked body gives no size in
    // advance, so the limit has to be applied while bytes arrive.
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "with Content-Length" : "chunked");
        const std::string path = announced ? "/huge-announced" : "/huge-chunked";
        server.hugeRoute(path, kBody, announced);
        auto request = fetchText(server.url(path));
        EXPECT_EQ(request->errorKind(), WebError::TooLarge) << request->error();
        // The settings are untouched here, so this is the default limit, 1024 * 1024 bytes.
        EXPECT_EQ(request->error(), "response is larger than 1048576 bytes");
        EXPECT_EQ(request->text(), "");
        // The server may still be sending when the client gives up, so its byte count is read
        // after the stream has ended.
        ASSERT_TRUE(server.waitStreamEnded(path, 10s));
        // The client hung up early instead of reading the whole body.
        EXPECT_LT(server.bytesStreamed(path), kBody);
    }
}

TEST_F(WebTest, SizeLimitAllowsABodyOfExactlyTheLimit) {
    engine::WebSettings settings;
    settings.maxBodyBytes = 1000;
    web.configure(settings);
    const struct {
        std::size_t size;
        WebError expected;
    } cases[] = {{999, WebError::None}, {1000, WebError::None}, {1001, WebError::TooLarge}};
    // The limit is inclusive: 1000 bytes pass and 1001 fail, and the failed request keeps no
    // partial text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string path = "/size" + std::to_string(c.size);
        server.route(path, std::string(c.size, 'b'));
        auto request = fetchText(server.url(path));
        EXPECT_EQ(request->errorKind(), c.expected) << request->error();
        EXPECT_EQ(request->text().size(), c.expected == WebError::None ? c.size : 0u);
    }
}

TEST_F(WebTest, PictureIsDecodedToRgba) {
    // Six pixels in two rows of three. The partly transparent ones show that colour is not
    // multiplied by alpha; even the last, with alpha 0, must keep its 90, 100, 110.
    const std::vector<std::uint8_t> rgba = {
        255, 0, 0, 255,   0, 255, 0, 255,   0, 0, 255, 255,
        10, 20, 30, 40,   50, 60, 70, 80,   90, 100, 110, 0,
    };
    server.route("/picture.png", encodePng(3, 2, rgba), "image/png");
    auto first = web.getTexture(server.url("/picture.png"));
    auto second = web.getTexture(server.url("/picture.png"));
    ASSERT_TRUE(web.waitIdle(10s));

    ASSERT_TRUE(first->ok()) << first->error();
    const auto texture = first->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->pixels(), rgba);
    EXPECT_EQ(first->text(), "");
    ASSERT_TRUE(second->ok()) << second->error();
    // Two requests for one address give textures with different revisions, so code that tells
    // textures apart by revision will not confuse them.
    EXPECT_NE(second->texture()->revision(), texture->revision());
}

TEST_F(WebTest, UndecodablePicturesFail) {
    // A valid one-pixel picture is the base for two bad ones: half of its bytes, and a copy whose
    // header claims a huge size.
    const std::string png = encodePng(1, 1, {1, 2, 3, 4});
    const struct {
        const char* path;
        std::string body;
        const char* why;
    } cases[] = {
        {"/junk", "this is not a picture at all, just junk bytes", "could not be decoded"},
        {"/empty", "", "empty"},
        {"/truncated", png.substr(0, png.size() / 2), "could not be decoded"},
        // 1 GB of pixels announced by a file of a few dozen bytes: refused before decoding.
        {"/announces-16000x16000", withAnnouncedSize(png, 16000, 16000), "16000x16000 pixels is too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = c.path;
        server.route(path, c.body, "image/png");
        auto request = web.getTexture(server.url(path));
        ASSERT_TRUE(web.waitIdle(10s));
        EXPECT_TRUE(request->isDone());
        // The download itself succeeds in each case, so the error kind must be Decode and not an
        // HTTP or network failure.
        EXPECT_EQ(request->errorKind(), WebError::Decode) << request->error();
        EXPECT_NE(request->error().find(c.why), std::string::npos) << request->error();
        EXPECT_EQ(request->texture(), nullptr);
    }
}

// Addresses are checked before any connection is made, and the scheme is compared without regard
// to case.
TEST_F(WebTest, OnlyHttpAndHttpsAreFetched) {
    server.route("/ok", "fine");
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    const struct {
        std::string url;
        WebError expected;
    } cases[] = {
        {"file:///etc/passwd", WebError::BadUrl},
        {"ftp://" + host + "/ok", WebError::BadUrl},
        {"gopher://" + host + "/ok", WebError::BadUrl},
        {"", WebError::BadUrl},
        {"no scheme", WebError::BadUrl},
        {host + "/ok", WebError::BadUrl},  // libcurl alone would guess http here
        {"http://" + host + "/o k", WebError::BadUrl},
        {"HTTP://" + host + "/ok", WebError::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = fetchText(c.url);
        EXPECT_EQ(request->errorKind(), c.expected) << request->error();
        EXPECT_EQ(request->text(), c.expected == WebError::None ? "fine" : "");
    }
    // The single hit belongs to the upper-case HTTP address; the refused ones pointing at the same
    // route never reached the server.
    EXPECT_EQ(server.hits("/ok"), 1);
    EXPECT_FALSE(engine::Log::contains("passwd"));
}

// The scheme rule applies to redirect targets as well: a first address that is fine still fails
// with BadUrl when it leads to a file address. An endless loop ends as a Network error.
TEST_F(WebTest, RedirectsAreFollowedWithinLimits) {
    server.route("/target", "arrived");
    server.redirect("/one", server.url("/target"));
    server.redirect("/two", server.url("/one"));
    server.redirect("/loop", server.url("/loop"));
    server.redirect("/to-file", "file:///etc/passwd");
    const struct {
        const char* path;
        WebError expected;
    } cases[] = {
        {"/one", WebError::None},
        {"/two", WebError::None},
        {"/loop", WebError::Network},
        {"/to-file", WebError::BadUrl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = fetchText(server.url(c.path));
        EXPECT_EQ(request->errorKind(), c.expected) << request->error();
        EXPECT_EQ(request->text(), c.expected == WebError::None ? "arrived" : "");
    }
    // The first request plus one for each allowed redirect is the most the loop may cost.
    EXPECT_LE(server.hits("/loop"), 1 + static_cast<int>(web.settings().maxRedirects));
}

TEST_F(WebTest, CacheServesRepeatsUntilCleared) {
    server.route("/cached", "once");
    EXPECT_EQ(fetchText(server.url("/cached"))->text(), "once");
    // A cached answer looks like a fresh one to the caller, status 200 included; the hit counter
    // is what tells them apart.
    auto repeat = fetchText(server.url("/cached"));
    EXPECT_TRUE(repeat->ok());
    EXPECT_EQ(repeat->status(), 200);
    EXPECT_EQ(repeat->text(), "once");
    EXPECT_EQ(server.hits("/cached"), 1);
    EXPECT_GT(web.cachedBytes(), 0u);

    web.clearCache();
    EXPECT_EQ(web.cachedBytes(), 0u);
    EXPECT_EQ(fetchText(server.url("/cached"))->text(), "once");
    EXPECT_EQ(server.hits("/cached"), 2);

    // Failures are not cached, so a second request for the missing page asks the server again.
    fetchText(server.url("/missing"));
    fetchText(server.url("/missing"));
    EXPECT_EQ(server.hits("/missing"), 2);
}

TEST_F(WebTest, UncachedRequestReachesTheServerEveryTime) {
    server.route("/probe", "up");
    EXPECT_EQ(fetchText(server.url("/probe"))->text(), "up");
    for (int i = 0; i < 2; ++i) {
        auto probe = web.getTextUncached(server.url("/probe"));
        ASSERT_TRUE(web.waitIdle(10s));
        EXPECT_TRUE(probe->ok());
    }
    // One ordinary fetch and two uncached ones make three hits, although the first had left its
    // answer in the cache.
    EXPECT_EQ(server.hits("/probe"), 3);

    // Nor does it leave its answer for later requests.
    server.route("/fresh", "now");
    web.getTextUncached(server.url("/fresh"));
    ASSERT_TRUE(web.waitIdle(10s));
    fetchText(server.url("/fresh"));
    // Had the uncached answer been stored, the ordinary fetch after it would have been served
    // without a second hit.
    EXPECT_EQ(server.hits("/fresh"), 2);
}

TEST_F(WebTest, CacheStaysWithinItsCapacity) {
    engine::WebSettings settings;
    settings.cacheCapacityBytes = 1000;
    web.configure(settings);
    // Either 600-byte body fits in 1000 bytes, but the two together need 1200, so storing one
    // pushes out the other. The 2000-byte body cannot be stored at all, yet its requests still
    // succeed.
    server.route("/a", std::string(600, 'a'));
    server.route("/b", std::string(600, 'b'));
    server.route("/big", std::string(2000, 'c'));
    for (const char* path : {"/a", "/b", "/a", "/big", "/big"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(fetchText(server.url(path))->ok());
        EXPECT_LE(web.cachedBytes(), 1000u);
    }
    EXPECT_EQ(server.hits("/a"), 2);  // pushed out by /b
    EXPECT_EQ(server.hits("/big"), 2);  // never fits
}

TEST_F(WebTest, ShutdownCancelsRequestsInFlight) {
    server.slowRoute("/slow", 20s, "late");
    auto inFlight = web.getText(server.url("/slow"));
    // Shutdown is meant to interrupt a request that is really under way, so the test first waits,
    // for up to about 5 seconds, until the server has seen it.
    for (int i = 0; i < 2500 && server.hits("/slow") == 0; ++i) std::this_thread::sleep_for(2ms);
    ASSERT_EQ(server.hits("/slow"), 1);

    const auto start = std::chrono::steady_clock::now();
    web.shutdown();
    // The server would answer after 20 seconds, so finishing within 2 shows that shutdown breaks
    // off the transfer instead of waiting for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // A cancelled request is still completed, so a caller that polls isDone() does not wait
    // forever.
    EXPECT_TRUE(inFlight->isDone());
    EXPECT_EQ(inFlight->errorKind(), WebError::Cancelled);
    EXPECT_EQ(web.pendingCount(), 0u);

    // A later request brings the worker back.
    server.route("/after", "back");
    EXPECT_EQ(fetchText(server.url("/after"))->text(), "back");
}

}  // namespace
