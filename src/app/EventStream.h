#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ads/Network.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace app {

// The --events file: one JSON line per thing the game did, with the frame it happened in:
// analytics events, log lines, sounds started, store writes, URLs opened, advert calls and
// callbacks, button clicks (pressed, hidden, disabled or missing), and the texts on screen.
class EventStream {
public:
    // Throws std::runtime_error when the file cannot be written. Listens from now on to the
    // analytics, the log, the sounds, the store and the URL opener; clicks and advert calls are
    // handed in by the session, which shares them with the recorder.
    explicit EventStream(const std::filesystem::path& file);
    ~EventStream();
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;

    void click(const engine::Button& button, engine::EventSystem::ClickResult result);
    void advert(const engine::ads::AdCall& call);
    // Lines written from now on carry this frame. The last frame's lines are flushed, so a reader
    // at the other end of a pipe sees each frame's events once it is over.
    void setFrame(std::uint64_t frame) {
        std::fflush(out_);
        frame_ = frame;
    }
    // A scripted click whose name no button answers to any more.
    void missingButton(std::string_view name);
    // After a frame: every shown text whose words differ from what the stream last told of it (its
    // first showing included).
    void shownTexts(engine::World& world);

private:
    void write(std::string_view kind, nlohmann::ordered_json& fields);

    std::FILE* out_;
    std::uint64_t frame_ = 0;
    std::vector<engine::GameObject*> shown_;                 // kept to reuse its memory
    std::unordered_map<std::uint64_t, std::string> told_;  // by the text's handle
};

}  // namespace app
