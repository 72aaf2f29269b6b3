#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/InputCommand.h"
#include "app/Options.h"

namespace app {

// A script or recording that cannot run: the message names the file and the line.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
};

// When a command of a script runs: at a frame, some frames after the command before it, or once
// an object of the scene is shown (or hidden), giving up after `frames` frames.
struct ScriptWait {
    enum class Kind { AtFrame, AfterFrames, UntilShown, UntilHidden };
    // Frames a `when` waits by default before the run fails: 20 s at 60 frames a second.
    static constexpr std::uint64_t kDefaultTimeout = 1200;

    Kind kind = Kind::AtFrame;
    std::uint64_t frames = 0;  // AfterFrames: how many; UntilShown/UntilHidden: the timeout
    std::string object;        // UntilShown/UntilHidden: the object's name

    bool operator==(const ScriptWait&) const = default;
};

// Timed input, one command a line, `#` starts a comment. Each line starts with when it runs:
//   at FRAME COMMAND                           (frames count from 1 and never go back)
//   after FRAMES COMMAND                       (that many frames after the line before ran)
//   when [shown|hidden] OBJECT [within FRAMES] COMMAND
//                                              (once the object so named is shown, or hidden)
// and the commands are:
//   swipe left|right|up|down
//   at FRAME tap|press|move|release X Y     (pixels, origin bottom-left)
//   at FRAME click NAME                     (operation or object name; the rest of the line)
//   at FRAME key NAME
//   at FRAME background|foreground|quit
//   at FRAME resize WIDTH HEIGHT
//   at FRAME advert close|watch|click       (the full-screen advert on show)
//   at FRAME advert banner                  (the banner on show)
//   at FRAME frametime SECONDS              (real time each frame stands for, from now on)
// A recording starts with its header: `seed N`, then `store KEY=INT` and `store-text KEY=TEXT`
// lines giving the store the run started from; their keys and texts are percent-encoded
// (encodeField), so any text survives a line of its own.
class Script {
public:
    enum class Form { Script, Recording };

    // Reads and checks the whole file; throws ScriptError on the first fault.
    static Script load(const std::filesystem::path& file, Form form);
    static Script parse(std::string_view text, const std::string& fileName, Form form);

    // The commands in order; a command that waits (see waits()) has frame 0 until it runs.
    const std::vector<InputCommand>& commands() const { return commands_; }
    const std::vector<ScriptWait>& waits() const { return waits_; }
    // The error of command `index`, naming its file and line.
    ScriptError errorAt(std::size_t index, const std::string& what) const { return {file_, lines_[index], what}; }
    std::optional<std::uint64_t> seed() const { return seed_; }
    const std::vector<StoreSetting>& store() const { return store_; }

    // Percent-encodes every byte but letters, digits and "_-.", for the header of recordings.
    static std::string encodeField(std::string_view text);

    // Throws ScriptError for the first click whose name `isButton` does not know.
    void checkClickNames(const std::function<bool(std::string_view)>& isButton) const;

private:
    std::string file_;
    std::vector<InputCommand> commands_;
    std::vector<ScriptWait> waits_;  // when each command runs
    std::vector<int> lines_;  // source line of each command
    std::optional<std::uint64_t> seed_;
    std::vector<StoreSetting> store_;
};

}  // namespace app
