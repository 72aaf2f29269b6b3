#pragma once
#include <memory>
#include <string>

#include "engine/image/Texture.h"

namespace engine {

enum class WebError {
    None,
    BadUrl,      // not an http or https address, or one with spaces or control characters
    Network,     // no connection, reset, too many redirects and the like
    Timeout,     // the connect or total timeout ran out
    HttpStatus,  // the server answered 400 or above
    TooLarge,    // the body is over the size limit; the download was stopped there
    Decode,      // the body is not a picture the engine can read
    Cancelled,   // the web service shut down first
};

// One GET request. Its results appear on the main thread, in the Web::pump() after the worker
// finished it; until then isDone() is false and the rest is empty.
class WebRequest {
public:
    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    bool ok() const { return done_ && errorKind_ == WebError::None; }
    // The final HTTP status, or 0 when no answer came.
    long status() const { return status_; }
    WebError errorKind() const { return errorKind_; }
    // Empty on success.
    const std::string& error() const { return error_; }
    // The body exactly as received (text requests; empty for pictures).
    const std::string& text() const { return text_; }
    // The decoded picture (picture requests that succeeded), else null.
    std::shared_ptr<Texture> texture() const { return texture_; }

private:
    friend class Web;
    explicit WebRequest(std::string url) : url_(std::move(url)) {}

    std::string url_;
    bool done_ = false;
    long status_ = 0;
    WebError errorKind_ = WebError::None;
    std::string error_;
    std::string text_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
