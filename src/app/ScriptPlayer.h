#pragma once
#include <cstdint>
#include <vector>

#include "app/Script.h"
#include "engine/core/World.h"

namespace app {

// Hands a script's commands to the frame they run in: an `at` line at its frame, an `after` line
// that many frames after the line before it ran, a `when` line in the first frame that starts with
// its object on screen (or not: hidden, or covered by another panel), as the frame before left it.
class ScriptPlayer {
public:
    explicit ScriptPlayer(const Script& script) : script_(script) {}

    // Appends the commands due in `frame`, each carrying that frame. Throws ScriptError, naming the
    // line, when a `when` waited out its frames, or an `at` frame passed while a line before waited.
    void due(std::uint64_t frame, engine::World& world, std::vector<InputCommand>& out);

private:
    bool ready(std::size_t index, std::uint64_t frame, engine::World& world);

    const Script& script_;
    std::size_t next_ = 0;
    std::uint64_t previousFrame_ = 0;  // the frame the line before ran in; 0 before the first
    std::uint64_t waitingSince_ = 0;   // the first frame a `when` looked at its object; 0 when none waits
};

}  // namespace app
