/*
 * Writes a run as a script that can be played back: seed and store entries, the starting screen
 * size, the inputs, then a quit. Inputs arrive by two routes: command() writes a command as given,
 * while capture() reads the current input and screen state and writes what happened or changed
 * since its last call. finish() belongs after the last of both, since it writes the closing quit.
 */
#include "app/Recorder.h"

#include <stdexcept>
#include <string>

#include "app/Script.h"
#include "app/Session.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace app {

Recorder::Recorder(const std::filesystem::path& file, std::uint64_t seed, const std::vector<engine::Entry>& store)
    : out_(std::fopen(file.c_str(), "wb")),
      lastPosition_(engine::Input::mousePosition()),
      lastWidth_(engine::Screen::width),
      lastHeight_(engine::Screen::height),
      lastFrameTime_(Session::kFrameTime) {
    // Throwing here means the destructor does not run, so it never closes a null file.
    if (!out_) throw std::runtime_error("cannot write the recording " + file.string());
    std::fprintf(out_, "# runner recording: replay with runner --replay FILE\nseed %llu\n", static_cast<unsigned long long>(seed));
    for (const engine::Entry& e : store) {
        const std::string key = Script::encodeField(e.key);
        // An entry of another kind must hold a string, or std::get throws.
        if (e.kind() == engine::EntryKind::Int)
            std::fprintf(out_, "store %s=%d\n", key.c_str(), std::get<int>(e.value));
        else
            std::fprintf(out_, "store-text %s=%s\n", key.c_str(), Script::encodeField(std::get<std::string>(e.value)).c_str());
    }
    // The screen the run starts on: the layout of the interface, and so every tap, depends on it.
    write({1, InputCommand::Kind::Resize, {}, {float(lastWidth_), float(lastHeight_)}, {}});
}

Recorder::~Recorder() { std::fclose(out_); }

void Recorder::write(const InputCommand& c) { std::fprintf(out_, "%s\n", scriptLine(c).c_str()); }

// A swipe or tap passed in here would be recorded twice, because capture() also sees the pointer
// events it causes.
void Recorder::command(const InputCommand& c) { write(c); }

void Recorder::capture(std::uint64_t frame, double frameTime) {
    using K = InputCommand::Kind;
    // The comparison starts from Session::kFrameTime, so a run that keeps to it has no frametime
    // line.
    if (frameTime != lastFrameTime_) {
        lastFrameTime_ = frameTime;
        InputCommand c{frame, K::FrameTime, {}, {}, {}};
        c.seconds = frameTime;
        write(c);
    }
    if (engine::Screen::width != lastWidth_ || engine::Screen::height != lastHeight_) {
        lastWidth_ = engine::Screen::width;
        lastHeight_ = engine::Screen::height;
        write({frame, K::Resize, {}, {float(lastWidth_), float(lastHeight_)}, {}});
    }
    const engine::Vector2 p = engine::Input::mousePosition();
    const bool down = engine::Input::GetMouseButtonDown();
    const bool up = engine::Input::GetMouseButtonUp();
    const bool held = engine::Input::GetMouseButton();
    auto event = [&](K kind) { write({frame, kind, {}, p, {}}); };
    // The order of events within the frame that leaves exactly these flags behind.
    if (down) {
        // Down alone is a press; down and up are a press and release within one frame; with held
        // set as well, the pointer is down again, so a second press follows.
        event(K::Press);
        if (up) event(K::Release);
        if (up && held) event(K::Press);
    } else if (up) {
        event(K::Release);
    } else if (p != lastPosition_) {
        // Presses and releases carry the position themselves, so a move is written only in frames
        // without either.
        event(K::Move);
    }
    lastPosition_ = p;
}

void Recorder::finish(std::uint64_t frame) {
    write({frame, InputCommand::Kind::Quit, {}, {}, {}});
    // Puts the complete recording in the file now, without waiting for the destructor to close it.
    std::fflush(out_);
}

}  // namespace app
