#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/TraceWriter.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "platform/HeadlessFrontend.h"
#include "runner/Playermuving.h"
#include "platform/web/WebFrontend.h"

namespace app {
namespace {

// The page's game lives as long as the page: the browser calls its frames after run() returned.
struct PageGame {
    std::unique_ptr<platform::WebFrontend> frontend;
    std::unique_ptr<Session> session;
    // Main-thread milliseconds of the last frames of a run in progress.
    std::array<double, 240> frameMs{};
    std::size_t framesTimed = 0;
};
PageGame* g_page = nullptr;

void pageFrame() {
    const double before = emscripten_get_now();
    const bool more = g_page->session->step();
    if (Playermuving::isplay) g_page->frameMs[g_page->framesTimed++ % g_page->frameMs.size()] = emscripten_get_now() - before;
    if (more) return;
    emscripten_cancel_main_loop();
    g_page->session->end();
}

}  // namespace

// The browser build's start: in a page, the game on the page's canvas, one frame per animation
// frame; under node, the headless game exactly as on the desktop.
int run(int argc, char** argv) {
    ParsedOptions parsed = parseOptions(argc, argv);
    if (!parsed.options) return parsed.exitStatus;
    Options options = std::move(*parsed.options);
    if (options.headless || !platform::WebFrontend::inBrowser()) {
        options.headless = true;
        platform::HeadlessFrontend frontend(Session::kFrameTime);
        Session session(std::move(options), frontend);
        return session.run();
    }
    std::string error;
    auto frontend = platform::WebFrontend::create(error);
    if (!frontend) {
        std::cerr << "runner: the game cannot draw in this browser (" << error << ")\n";
        return 2;
    }
    g_page = new PageGame{std::move(frontend), nullptr};
    g_page->session = std::make_unique<Session>(std::move(options), *g_page->frontend);
    if (const auto status = g_page->session->start()) return *status;
    emscripten_set_main_loop(pageFrame, 0, false);
    return 0;
}

}  // namespace app

// The game's state after the last frame, as a trace line: what the page's tests read.
extern "C" EMSCRIPTEN_KEEPALIVE const char* runner_state() {
    if (!app::g_page) return "null";
    // Written nowhere: only its line is wanted.
    static app::TraceWriter state("/dev/null", 1);
    return state.line(app::g_page->session->framesRun()).c_str();
}

// Where a player would tap the usable button bound to the operation `name` (or on the object
// so named), in page pixels from the canvas's top left: {"x":..,"y":..}, or null when no such
// button can be pressed now.
extern "C" EMSCRIPTEN_KEEPALIVE const char* runner_button(const char* name) {
    static std::string text;
    text = "null";
    if (!app::g_page) return text.c_str();
    std::vector<engine::GameObject*> order;
    engine::EventSystem::get().drawOrder(order);
    for (engine::GameObject* go : order) {
        const auto* button = go->GetComponent<engine::Button>();
        if (!button || (button->operation != name && go->name != name)) continue;
        const engine::Vector2 centre = go->GetComponent<engine::UIRect>()->screenRect().center();
        if (engine::EventSystem::buttonAt(centre, order) != button) continue;
        const engine::Vector2 page = app::g_page->frontend->toPage(centre);
        text = "{\"x\":" + std::to_string(page.x) + ",\"y\":" + std::to_string(page.y) + "}";
        break;
    }
    return text.c_str();
}

// Every store entry as one JSON object, as --dump-store prints it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* runner_store() {
    static std::string text;
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const engine::Entry& e : engine::Store().entries())
        std::visit([&](const auto& v) { all[e.key] = v; }, e.value);
    text = all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

// The main thread's time for the last frames (up to 240) of runs in progress: {"frames":N,"meanMs":..,"maxMs":..}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* runner_frame_times() {
    static std::string text;
    if (!app::g_page) return "null";
    const std::size_t n = std::min(app::g_page->framesTimed, app::g_page->frameMs.size());
    double sum = 0, most = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += app::g_page->frameMs[i];
        most = std::max(most, app::g_page->frameMs[i]);
    }
    nlohmann::json times = {{"frames", n}, {"meanMs", n ? sum / static_cast<double>(n) : 0.0}, {"maxMs", most}};
    text = times.dump();
    return text.c_str();
}
