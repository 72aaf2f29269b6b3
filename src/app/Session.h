#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/EventStream.h"
#include "app/InputDriver.h"
#include "app/Options.h"
#include "app/ProcessMemory.h"
#include "app/Recorder.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/TraceWriter.h"
#include "engine/config/AppConfig.h"
#include "engine/core/World.h"
#include "platform/Frontend.h"

namespace app {

class AutoPlayer;

// One run of the game process: reads what the command line names, opens the player's files,
// builds the scene "mainlv" and runs it frame by frame through a frontend (a window, or none)
// until the frames run out, the window closes, something quits or the automatic player has
// played its runs.
class Session {
public:
    // Headless frames stand for this much real time; a window's frames take what the clock says.
    static constexpr double kFrameTime = 1.0 / 60.0;

    Session(Options options, platform::Frontend& frontend);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The process's exit status: 0; 2 when a file named on the command line cannot be used; 1 when
    // a script's wait ran out (the run stops there).
    int run();

    // run() in steps, for a frontend whose frames the browser calls: start() reads the files and
    // builds the scene (an exit status when the run cannot start), step() runs one frame (false
    // once the session is over) and end() finishes it with the exit status.
    std::optional<int> start();
    bool step();
    int end();

    // Frames run so far.
    std::uint64_t framesRun() const { return framesRun_; }
    // The automatic player, after run() when --autoplay asked for one.
    const AutoPlayer* autoplayer() const { return autoplayer_.get(); }
    // Taken when the simulated clock passed one minute (zero for a shorter run).
    const ProcessMemory& memoryAfterFirstMinute() const { return memoryAfterFirstMinute_; }

private:
    // Reads the script or the recording and checks it against the scene; nothing else has run yet.
    void prepare();
    void openPlayerFiles();
    void startScene();
    // False when the frame ends the session (the screenshot was taken).
    bool runFrame(std::uint64_t frame, double frameTime);
    void apply(const InputCommand& c);
    void listen();
    void finish();

    Options options_;
    platform::Frontend& frontend_;
    engine::AppConfig config_;
    std::optional<Script> script_;
    std::optional<ScriptPlayer> scriptPlayer_;
    std::optional<ScriptError> scriptFailure_;
    std::uint64_t seed_ = 0;
    std::uint64_t framesRun_ = 0;
    bool appPausedByAdvert_ = false;
    // Set while the frontend takes the player's input, or a key of a script acts: clicks and
    // advert taps made then go into a recording as such.
    bool takingInput_ = false;
    std::optional<double> frameTime_;  // from a script or a recording; else the frontend's
    std::vector<InputCommand> decided_;
    ProcessMemory memoryAfterFirstMinute_;
    std::chrono::steady_clock::time_point started_;
    InputDriver driver_;
    std::unique_ptr<EventStream> events_;
    std::unique_ptr<TraceWriter> trace_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<AutoPlayer> autoplayer_;
};

}  // namespace app
