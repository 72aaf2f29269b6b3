/*
 * Turns a completed download into a result: text keeps its body, while a picture is decoded and
 * reports a failure to decode.
 */
#include "engine/web/WebTransport.h"

namespace engine {

WebResult finishedJob(WebJob& job, long status, std::string body) {
    WebResult result;
    result.request = std::move(job.request);
    result.status = status;
    if (!job.picture) {
        result.body = std::move(body);
        return result;
    }
    result.texture = Texture::decode(body, result.message);
    if (!result.texture) result.error = WebError::Decode;
    return result;
}

}  // namespace engine
