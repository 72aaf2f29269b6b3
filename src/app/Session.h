#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/EventStream.h"
#include "app/Frontend.h"
#include "app/InputDriver.h"
#include "app/Options.h"
#include "app/ProcessMemory.h"
#include "app/Recorder.h"
#include "app/Script.h"
#include "app/TraceWriter.h"
#include "engine/config/AppConfig.h"
#include "engine/core/World.h"

namespace app {

class AutoPlayer;

// One run of the game process: reads what the command line names, opens the player's files,
// builds the scene "mainlv" and runs it frame by frame until the frames run out, something quits
// or the automatic player has played its runs.
class Session {
public:
    // The game always advances in frames of this much real time; a window keeps them to the clock.
    static constexpr double kFrameTime = 1.0 / 60.0;
    static constexpr std::uint64_t kFramesPerSecond = 60;

    Session(Options options, Frontend& frontend);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The process's exit status: 0, or 2 when a file named on the command line cannot be used.
    int run();

private:
    // Reads the script or the recording and checks it against the scene; nothing else has run yet.
    void prepare();
    void openPlayerFiles();
    void startScene();
    void loop();
    void runFrame(std::uint64_t frame);
    void apply(const InputCommand& c);
    void finish();

    Options options_;
    Frontend& frontend_;
    engine::AppConfig config_;
    std::optional<Script> script_;
    std::size_t nextCommand_ = 0;
    std::uint64_t seed_ = 0;
    std::uint64_t framesRun_ = 0;
    bool appPausedByAdvert_ = false;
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
