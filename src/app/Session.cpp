#include "app/Session.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <csignal>
#include <functional>
#include <cstdio>
#include <iostream>
#include <limits>
#include <random>

#include "app/AutoPlayer.h"
#include "app/FlowPanels.h"
#include "app/ProcessMemory.h"
#include "engine/ads/Network.h"
#include "engine/analytics/Analytics.h"
#include "engine/config/ActiveConfig.h"
#include "engine/config/DataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Widgets.h"
#include "engine/web/Web.h"
#include "scene/MainScene.h"
#include "ui/UImanager.h"
#include "ui/inthepanelpause.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
void onStopSignal(int) { g_stopSignal = 1; }

// A file named on the command line that cannot be used ends the run before it starts.
class UnusableFile : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool hasClicks(const Script& script) {
    for (const InputCommand& c : script.commands())
        if (c.kind == InputCommand::Kind::Click) return true;
    return false;
}

bool hasButton(const engine::World& world, std::string_view name) {
    for (const auto& o : world.objects()) {
        if (!o || o->isPendingDestroy()) continue;
        if (const auto* b = o->GetComponent<engine::Button>(); b && (b->operation == name || o->name == name)) return true;
    }
    return false;
}

// Every class-wide value, clock and service back to a fresh process's state.
void resetGameState() { engine::resetRuntime(); }

// Builds the scene in a world of its own, on a store that lives in memory, and lets `look` see it
// before the player's files are touched or a frame has run.
void inScratchScene(const std::function<void(engine::World&)>& look) {
    auto previousStore = engine::InstallStore(std::make_unique<engine::SettingsStore>());
    engine::Log::setEchoToStderr(false);
    struct Restore {
        std::unique_ptr<engine::SettingsStore>& store;
        ~Restore() {
            engine::web().shutdown();
            engine::InstallStore(std::move(store));
            engine::Log::setEchoToStderr(true);
            resetGameState();
        }
    } restore{previousStore};
    engine::World scratch;
    scene::registerMainScene(scratch);
    scratch.loadSceneNow("mainlv");
    look(scratch);
}

// A click that names no button is found before the run starts.
void checkClicksAgainstScene(const Script& script) {
    if (!hasClicks(script)) return;
    inScratchScene([&](engine::World& scene) {
        script.checkClickNames([&](std::string_view name) { return hasButton(scene, name); });
    });
}

// Every button of the scene, in scene order: its operation, its object and the screen it is on.
void listButtons() {
    inScratchScene([](engine::World& scene) {
        const auto panels = flowPanels(scene.findObjectOfType<UImanager>(), scene.findObjectOfType<inthepanelpause>());
        std::vector<std::array<std::string, 3>> rows{{"operation", "object", "panel"}};
        for (const auto& o : scene.objects()) {
            if (!o || o->isPendingDestroy()) continue;
            if (const auto* b = o->GetComponent<engine::Button>())
                rows.push_back({b->operation.empty() ? "-" : b->operation, o->name, std::string(panelHolding(*o, panels))});
        }
        std::array<std::size_t, 2> width{};
        for (const auto& row : rows)
            for (std::size_t i = 0; i < width.size(); ++i) width[i] = std::max(width[i], row[i].size());
        for (const auto& row : rows)
            std::cout << row[0] << std::string(width[0] - row[0].size() + 2, ' ') << row[1]
                      << std::string(width[1] - row[1].size() + 2, ' ') << row[2] << '\n';
    });
}

void dumpStore() {
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const engine::Entry& e : engine::Store().entries()) {
        if (const int* i = std::get_if<int>(&e.value))
            all[e.key] = *i;
        else
            all[e.key] = std::get<std::string>(e.value);
    }
    std::cout << all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void applyStoreSetting(const StoreSetting& s) {
    if (const int* i = std::get_if<int>(&s.value))
        engine::Store().SetInt(s.key, *i);
    else
        engine::Store().SetString(s.key, std::get<std::string>(s.value));
}

template <class T, class... Args>
std::unique_ptr<T> openOutput(const std::optional<std::filesystem::path>& file, Args&&... args) {
    if (!file) return nullptr;
    try {
        return std::make_unique<T>(*file, std::forward<Args>(args)...);
    } catch (const std::runtime_error& e) {
        throw UnusableFile(e.what());
    }
}

// The player's own hand on an advert, as a recording writes it.
std::optional<std::string> advertAction(const engine::ads::AdCall& call) {
    if (call.name == "Banner.Click") return "banner";
    if (call.name == "Interstitial.Click" || call.name == "RewardedVideo.Click") return "click";
    if (call.name == "RewardedVideo.Close" && call.details == "watched to the end") return "watch";
    if (call.name == "Interstitial.Close" || call.name == "RewardedVideo.Close") return "close";
    return std::nullopt;
}

}  // namespace

Session::Session(Options options, platform::Frontend& frontend) : options_(std::move(options)), frontend_(frontend) {}

Session::~Session() {
    // The world goes first: its objects may still log or write the store while they are destroyed.
    autoplayer_.reset();
    world_.reset();
    engine::ads::Network::setListener(nullptr);
    events_.reset();
    engine::Analytics::closeFile();
    engine::Log::closeFile();
}

int Session::run() {
    if (const auto status = start()) return *status;
    while (step()) {
    }
    return end();
}

std::optional<int> Session::start() {
    // Input that cannot be used (a script, a configuration, a data folder, an output file) stops
    // the start with what is wrong.
    auto refuse = [](const std::exception& e) {
        std::cerr << "runner: " << e.what() << '\n';
        return 2;
    };
    try {
        if (options_.listButtons) {
            if (options_.config) engine::InstallConfig(engine::AppConfig::load(*options_.config));
            listButtons();
            return 0;
        }
        prepare();
        openPlayerFiles();
    } catch (const ScriptError& e) {
        return refuse(e);
    } catch (const UnusableFile& e) {
        return refuse(e);
    } catch (const engine::ConfigFileError& e) {
        return refuse(e);
    } catch (const engine::DataFolderError& e) {
        return refuse(e);
    }
    startScene();
    g_stopSignal = 0;
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    started_ = std::chrono::steady_clock::now();
    return std::nullopt;
}

int Session::end() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    finish();
    if (scriptFailure_) {
        std::cerr << "runner: " << scriptFailure_->what() << '\n';
        return 1;
    }
    return 0;
}

void Session::prepare() {
    if (options_.script) script_ = Script::load(*options_.script, Script::Form::Script);
    if (options_.replay) script_ = Script::load(*options_.replay, Script::Form::Recording);
    if (options_.config) config_ = engine::AppConfig::load(*options_.config);
    engine::InstallConfig(config_);
    if (script_) {
        checkClicksAgainstScene(*script_);
        scriptPlayer_.emplace(*script_);
    }
    if (script_ && script_->seed())
        seed_ = *script_->seed();
    else
        seed_ = options_.seed ? *options_.seed : std::random_device{}();
}

void Session::openPlayerFiles() {
    // A replay rebuilds the store it was recorded from, so it never works on the player's own
    // saves: without --data-dir its store lives in memory and it writes no files.
    const bool files = !options_.replay || options_.dataDir;
    if (files) {
        const auto dir = engine::dataDirectory(config_.applicationId, options_.dataDir ? options_.dataDir : config_.dataDirOverride);
        engine::Log::openFile(dir / "runner.log");
        engine::Analytics::openFile(dir / "analytics.jsonl");
        auto store = std::make_unique<engine::SettingsStore>();
        store->open(dir / "store.sqlite");
        engine::InstallStore(std::move(store));
    }
    events_ = openOutput<EventStream>(options_.events);
    trace_ = openOutput<TraceWriter>(options_.trace, options_.traceEvery);
    if (script_ && options_.replay) {
        engine::Store().DeleteAll();
        for (const StoreSetting& s : script_->store()) applyStoreSetting(s);
    }
    for (const StoreSetting& s : options_.storeSettings) applyStoreSetting(s);
    engine::Store().Save();
    recorder_ = openOutput<Recorder>(options_.record, seed_, engine::Store().entries());
}

void Session::startScene() {
    engine::ads::NetworkSettings ads = engine::ads::Network::settings();
    ads.fill = config_.simulatedAds.fill;
    ads.failureMessage = config_.simulatedAds.failureMessage;
    ads.loadDelaySeconds = config_.simulatedAds.loadDelaySeconds;
    engine::ads::Network::setSettings(ads);
    // Headless runs only record the addresses the game opens; a window hands them to the desktop.
    engine::web().urlOpener().setLaunchEnabled(!options_.headless);
    engine::web().urlOpener().setStorePageTemplate(config_.storePageTemplate);
    engine::Random::seed(seed_);
    // The clocks start at zero, as in a fresh process, even when a session is not the first.
    engine::Time::reset();

    world_ = std::make_unique<engine::World>();
    world_->setDrawsPictures(!options_.headless);
    listen();
    scene::registerMainScene(*world_);
    world_->loadSceneNow("mainlv");
    // Without --runs the player plays until the frames run out, or one run when nothing limits them.
    if (options_.autoplay)
        autoplayer_ = std::make_unique<AutoPlayer>(options_.runs.value_or(options_.frames ? std::numeric_limits<int>::max() : 1));
}

void Session::listen() {
    driver_.setMissingButtonListener([this](std::string_view name) {
        if (events_) events_->missingButton(name);
    });
    engine::EventSystem::get().setClickListener([this](const engine::Button& b, engine::EventSystem::ClickResult r) {
        if (events_) events_->click(b, r);
        // A key of the window pressing a button by name; presses by the pointer are in the pointer's record.
        if (recorder_ && takingInput_) recorder_->command({framesRun_ + 1, InputCommand::Kind::Click, {}, {}, b.operation.empty() ? b.gameObject().name : b.operation});
    });
    engine::ads::Network::setListener([this](const engine::ads::AdCall& call) {
        if (events_) events_->advert(call);
        if (recorder_ && takingInput_)
            if (auto action = advertAction(call)) recorder_->command({framesRun_ + 1, InputCommand::Kind::Advert, {}, {}, *action});
    });
}

void Session::apply(const InputCommand& c) {
    using K = InputCommand::Kind;
    if (c.kind == K::FrameTime) {
        frameTime_ = c.seconds;
        return;
    }
    // Pointer input, the screen size and frame times are recorded as the frame sees them; a key
    // as what it did, the button it pressed or the finger's gesture.
    const bool key = c.kind == K::Key;
    const bool recordedAsGiven = !key && !InputDriver::actsThroughPointer(c) && c.kind != K::Resize && c.kind != K::Quit;
    if (recorder_ && recordedAsGiven) recorder_->command(c);
    takingInput_ = key;
    driver_.apply(c, *world_);
    takingInput_ = false;
}

bool Session::step() {
    if (g_stopSignal) return false;
    const std::uint64_t frame = framesRun_ + 1;
    if (options_.frames && frame > *options_.frames) return false;
    if (autoplayer_ && autoplayer_->finished()) return false;
    if (events_) events_->setFrame(frame);
    takingInput_ = true;
    const bool open = frontend_.pumpEvents(*world_);
    takingInput_ = false;
    if (!open) return false;
    decided_.clear();
    if (scriptPlayer_) {
        try {
            scriptPlayer_->due(frame, *world_, decided_);
        } catch (const ScriptError& e) {
            scriptFailure_ = e;
            return false;
        }
    }
    for (const InputCommand& c : decided_) apply(c);
    if (autoplayer_) {
        decided_.clear();
        autoplayer_->think(frame, decided_);
        for (const InputCommand& c : decided_) apply(c);
    }
    if (world_->quitRequested()) return false;
    const double frameTime = frontend_.frameTime();
    return runFrame(frame, frameTime_.value_or(frameTime));
}

bool Session::runFrame(std::uint64_t frame, double frameTime) {
    if (recorder_) recorder_->capture(frame, frameTime);
    // Headless, an answer from the network arrives in the frame after its request, whatever the
    // network's speed, so a seed and a script replay exactly. (The frame loop itself hands
    // downloads and advert callbacks to the game.)
    if (options_.headless) engine::web().waitIdle(engine::web().settings().totalTimeout);
    // A full-screen advert covers the game the way another app would on a phone.
    if (const bool covered = engine::ads::Network::appPaused(); covered != appPausedByAdvert_) {
        appPausedByAdvert_ = covered;
        world_->applicationPause(covered);
    }
    world_->step(frameTime);
    framesRun_ = frame;
    if (events_) events_->shownTexts(*world_);
    frontend_.render(*world_);
    const bool shot = options_.screenshot && frame == options_.screenshotFrame;
    if (shot) frontend_.writeScreenshot(*options_.screenshot);
    frontend_.present();
    if (trace_) trace_->frame(frame);
    if (autoplayer_) autoplayer_->observe(frame);
    if (memoryAfterFirstMinute_.residentKb == 0 && engine::Time::unscaledTime >= 60) memoryAfterFirstMinute_ = ProcessMemory::now();
    return !shot;
}

void Session::finish() {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (recorder_) recorder_->finish(framesRun_ + 1);
    if (autoplayer_) {
        RunClock clock{seed_, framesRun_, engine::Time::unscaledTime, engine::Time::time, wall, memoryAfterFirstMinute_,
                       ProcessMemory::now()};
        std::cout << autoplayer_->summary(clock);
    }
    if (options_.dumpStore) dumpStore();
    std::cout.flush();
    engine::Store().Save();
}

}  // namespace app
