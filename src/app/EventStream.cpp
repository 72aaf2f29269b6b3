/*
 * Writes what happens in the game to a file as JSON, one object per line. Listeners set in the
 * constructor report analytics, log lines, sounds, store writes and opened URLs as they occur,
 * while clicks, adverts and shown texts come in through direct calls. Both routes end in write(),
 * which stamps the record with frame_ and its kind. The listeners hold a pointer to this object,
 * so they last only as long as it does.
 */
#include "app/EventStream.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

#include "engine/analytics/Analytics.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "engine/web/Web.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

std::string_view clickResultName(engine::EventSystem::ClickResult r) {
    switch (r) {
        case engine::EventSystem::ClickResult::Pressed: return "pressed";
        case engine::EventSystem::ClickResult::Hidden: return "hidden";
        case engine::EventSystem::ClickResult::Disabled: return "disabled";
        case engine::EventSystem::ClickResult::NotFound: return "missing";
    }
    return "missing";
}

Json entryValue(const engine::EntryValue& v) {
    // An entry that isn't an int must hold a string, since std::get throws on a mismatch.
    if (const int* i = std::get_if<int>(&v)) return *i;
    return std::get<std::string>(v);
}

// A pitch or volume as the game sets it (0.76, not 0.7599999904632568).
double thousandths(float v) { return std::round(static_cast<double>(v) * 1000) / 1000; }

}  // namespace

EventStream::EventStream(const std::filesystem::path& file) : out_(std::fopen(file.c_str(), "wb")) {
    // Throws before any listener is set, so a failed open leaves none pointing at a dead object.
    if (!out_) throw std::runtime_error("cannot write the event stream " + file.string());
    engine::Analytics::setListener([this](const engine::AnalyticsEvent& e) {
        Json params = Json::object();
        // Visiting the variant lets each parameter keep the JSON type of the value it holds.
        for (const auto& [key, value] : e.params) std::visit([&, k = key](const auto& v) { params[k] = v; }, value);
        Json f{{"event", e.name}, {"params", std::move(params)}};
        write("analytics", f);
    });
    engine::Log::setListener([this](const engine::LogLine& line) {
        Json f{{"level", line.level == engine::LogLevel::Error ? "error" : "info"}, {"text", line.text}};
        write("log", f);
    });
    engine::AudioSource::setPlayListener([this](const engine::AudioSource& s) {
        Json f{{"object", s.gameObject().name}, {"clip", s.clip ? s.clip->name() : std::string()},
               {"pitch", thousandths(s.pitch)}, {"volume", thousandths(s.volume)}};
        write("sound", f);
    });
    engine::Store().setWriteListener([this](std::string_view key, const std::optional<engine::EntryValue>& value) {
        // An empty optional becomes null, which sets it apart from any int or string.
        Json f{{"key", key}, {"value", value ? entryValue(*value) : Json(nullptr)}};
        write("store", f);
    });
    engine::web().urlOpener().setListener([this](std::string_view url) {
        Json f{{"url", url}};
        write("url", f);
    });
}

EventStream::~EventStream() {
    // Listeners go before the file closes, or a late event would write to a closed file.
    engine::Analytics::setListener(nullptr);
    engine::Log::setListener(nullptr);
    engine::AudioSource::setPlayListener(nullptr);
    engine::Store().setWriteListener(nullptr);
    engine::web().urlOpener().setListener(nullptr);
    std::fclose(out_);
}

void EventStream::click(const engine::Button& b, engine::EventSystem::ClickResult r) {
    Json f{{"button", b.gameObject().name}, {"operation", b.operation}, {"result", clickResultName(r)}};
    write("click", f);
}

void EventStream::advert(const engine::ads::AdCall& call) {
    Json f{{"call", call.name}, {"unit", call.unitId}, {"details", call.details}};
    write("advert", f);
}

void EventStream::missingButton(std::string_view name) {
    Json f{{"name", name}, {"result", clickResultName(engine::EventSystem::ClickResult::NotFound)}};
    write("click", f);
}

void EventStream::shownTexts(engine::World& world) {
    engine::EventSystem::of(world).drawOrder(shown_);
    for (engine::GameObject* element : shown_) {
        const auto* text = element->GetComponent<engine::Text>();
        if (!text || !text->isActiveAndEnabled()) continue;
        // Slot index in the high half, generation in the low: index 3, generation 2 gives
        // 0x300000002. A new text in a reused slot thus counts as new.
        const std::uint64_t handle = (std::uint64_t{text->handleIndex()} << 32) | text->handleGeneration();
        auto [told, isNew] = told_.try_emplace(handle);
        // isNew matters for a text first seen empty, which would otherwise equal the fresh entry
        // and go unreported.
        if (!isNew && told->second == text->text) continue;
        told->second = text->text;
        Json f{{"object", element->name}, {"text", text->text}};
        write("text", f);
    }
}

void EventStream::write(std::string_view kind, Json& fields) {
    Json line{{"frame", frame_}, {"kind", kind}};
    // Moves the values out, so the caller's fields are spent afterwards.
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
    // Invalid UTF-8 is replaced instead of throwing, and line breaks within strings are escaped,
    // keeping each record on one line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
}

}  // namespace app
