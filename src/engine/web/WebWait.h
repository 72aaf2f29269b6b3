#pragma once
#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/web/WebRequest.h"

namespace engine {

// Waits in a timed sequence until the request has completed (successfully or not).
inline Wait webRequest(std::shared_ptr<WebRequest> request) {
    std::function<bool()> done = [request] { return !request || request->isDone(); };
    return until(std::move(done));
}

}  // namespace engine
