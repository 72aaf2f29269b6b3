/*
 * Collects reset callbacks and instance handles as they register, then runs them all to return the
 * process to its starting state. resetRuntime() calls resetClassWide() before it resets the
 * engine's own services.
 */
#include "engine/runtime/Runtime.h"

#include <vector>

#include "engine/ads/Network.h"
#include "engine/analytics/Analytics.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

std::vector<void (*)()>& resets() {
    // Function-local, so the list exists even when a static RuntimeReset in another source file
    // registers before this file's statics are initialized.
    static std::vector<void (*)()> list;
    return list;
}

struct Handle {
    void* handle;
    void (*clear)(void*);
};

std::vector<Handle>& instances() {
    static std::vector<Handle> list;
    return list;
}

}  // namespace

void detail::registerInstance(void* handle, void (*clear)(void*)) { instances().push_back({handle, clear}); }

void detail::clearInstances() {
    for (const Handle& h : instances()) h.clear(h.handle);
}

RuntimeReset::RuntimeReset(void (*reset)()) { resets().push_back(reset); }

void resetClassWide() {
    for (auto* reset : resets()) reset();
    detail::clearInstances();
}

void resetRuntime() {
    resetClassWide();
    Time::reset();
    Input::reset();
    Log::clear();
    Analytics::clear();
    ads::Network::reset();
    Screen::width = 1280;
    Screen::height = 720;
}

}  // namespace engine
