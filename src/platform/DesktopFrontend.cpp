/*
 * Owns the desktop window, its OpenGL context, the gamepads and the sound, and carries a frame
 * from input to screen. pumpEvents() turns SDL events into pointer and control input, offered to
 * the adverts before the game; frameTime() measures the step; render() draws; present() shows the
 * picture and moves sound and adverts on. present() relies on the clock frameTime() set and the
 * wait render() looked up, so it comes last. The renderer, the painter's warm-up and the sound
 * open piece by piece in the first frames.
 */
#include "platform/DesktopFrontend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "platform/Screenshot.h"

namespace platform {
namespace {

enum PointerKind { kDown, kMove, kUp };

// Real frames longer than this (a dragged window, a debugger stop) count as this long.
constexpr double kLongestFrame = 0.25;

// Linux with no sound card and no sound server: SDL would still try ALSA, which prints its
// failures at length. The game says it once instead.
bool noSoundOutput() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // An explicit driver or server is left to SDL, and without /proc/self this is not a Linux to
    // judge by its files.
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER") || !fs::exists("/proc/self", ignored)) return false;
    // PulseAudio and PipeWire keep these sockets in the user's runtime directory; either one means
    // there is an output to try.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        if (fs::exists(fs::path(runtime) / "pulse" / "native", ignored) || fs::exists(fs::path(runtime) / "pipewire-0", ignored))
            return false;
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    // A missing or empty card list counts as no card, as does the kernel's "--- no soundcards
    // ---".
    return !cards || !std::getline(cards, first) || first.find("no soundcards") != std::string::npos;
}

}  // namespace

DesktopFrontend::DesktopFrontend(const DesktopOptions& options)
    : options_(options),
      renderer_(std::make_unique<Renderer>()),
      painter_(std::make_unique<UiPainter>()),
      mixer_(std::make_unique<AudioMixer>()) {}

// If open() fails half way, the destructor takes back just the steps that were done, going by the
// flags and handles open() set.
std::unique_ptr<DesktopFrontend> DesktopFrontend::create(const DesktopOptions& options, std::string& error) {
    std::unique_ptr<DesktopFrontend> frontend(new DesktopFrontend(options));
    if (!frontend->open(error)) return nullptr;
    return frontend;
}

DesktopFrontend::~DesktopFrontend() {
    // First, so that its device and audio thread are gone before SDL's audio subsystem quits
    // below.
    mixer_.reset();
    if (context_) {
        // GL objects can be deleted only while the context lives, so the fence, renderer and
        // painter go before it.
        if (previousFrame_) glDeleteSync(previousFrame_);
        renderer_.reset();
        painter_.reset();
        SDL_GL_DeleteContext(context_);
    }
    for (auto& [id, pad] : gamepads_) SDL_GameControllerClose(pad.controller);
    if (gamepadsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (window_) SDL_DestroyWindow(window_);
    if (screenSaverOff_) SDL_EnableScreenSaver();
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool DesktopFrontend::open(std::string& error) {
    // Touches and the mouse are told apart here; SDL must not make one out of the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // SDL reads these attributes when the window and context are made, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = options_.fullscreen;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (options_.vsync) {
        // Adaptive vsync where the driver has it: a late frame tears rather than waits.
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // The first frame, the loading screen, needs only the interface; the rest follows in the
    // frames after it, a piece at a time while the game waits (openWhileIdle).
    if (!painter_->init(error)) return false;
    engine::Log::info(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)) + (vsync_ ? ", vsync" : ""));
    // Gamepads are optional: without the subsystem the keys and the pointer still play.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) gamepadsStarted_ = true;
    else engine::Log::info(std::string("no gamepads: ") + SDL_GetError());
    refreshSize();
    return true;
}

// Runs as a piece of openWhileIdle(), or earlier from render() when the scene is needed at once. A
// failure sets broken_, which makes the next pumpEvents() return false.
bool DesktopFrontend::prepareRenderer() {
    if (rendererReady_) return true;
    std::string error;
    if (!renderer_->init(error)) {
        engine::Log::error("the scene cannot be drawn: " + error);
        broken_ = true;
        return false;
    }
    rendererReady_ = true;
    return true;
}

// A failure here leaves the mixer without a device, and present() then moves the sources on
// itself.
void DesktopFrontend::openSound() {
    if (!options_.audio) return;
    if (noSoundOutput()) {
        engine::Log::info("no sound card: the game plays silently");
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::info(std::string("no sound (") + SDL_GetError() + "): the game plays silently");
    } else {
        audioStarted_ = true;
        mixer_->openDevice();
    }
}

void DesktopFrontend::openWhileIdle() {
    if (openingSteps_ >= kOpeningPieces) return;
    // A piece begun shortly before the game's next wait ends would hold that back (the end of
    // the loading screen); one begun while the game waits is free. Frames of a fixed length
    // stand for the same time however long they take.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // What is left of the game's wait must hold a whole piece: 0.5 s ahead with 0.02 s spent
    // leaves 0.48 s to compare with kLongestPiece.
    const bool idle = idleAhead_ - spent >= kLongestPiece;
    // The counter rises on busy frames with real timing. Once it reaches kMostFramesWithoutPiece a
    // piece runs anyway, so a game without long waits still gets its renderer and sound.
    if (options_.fixedFrameTime <= 0 && !idle && ++framesWithoutPiece_ < kMostFramesWithoutPiece) return;
    framesWithoutPiece_ = 0;
    switch (openingSteps_++) {
        case 0: prepareRenderer(); break;
        case 1: painter_->warmUp(); break;
        default: openSound(); break;
    }
}

// Takes a device index, as SDL's added event carries, while closeGamepad() and the button and axis
// events use the instance id, which is the key of gamepads_.
void DesktopFrontend::openGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts opens of the same device, so closing here drops just the extra one and the pad
    // stays usable.
    if (gamepads_.count(id)) {
        SDL_GameControllerClose(controller);
        return;
    }
    gamepads_[id].controller = controller;
    engine::Log::info(std::string("gamepad: ") + (SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "unnamed"));
}

void DesktopFrontend::closeGamepad(int instanceId) {
    const auto found = gamepads_.find(instanceId);
    if (found == gamepads_.end()) return;
    SDL_GameControllerClose(found->second.controller);
    gamepads_.erase(found);
}

void DesktopFrontend::refreshSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    // Screen gets at least 1, while drawableWidth_ and drawableHeight_ keep a true 0 by which
    // render() knows a minimised window.
    engine::Screen::width = std::max(1, drawableWidth_);
    engine::Screen::height = std::max(1, drawableHeight_);
    const float pointScale = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.0f;
    adverts_.setScreen(engine::Screen::width, engine::Screen::height, pointScale);
}

engine::Vector2 DesktopFrontend::fromWindow(float x, float y) const {
    // Window points, y down, to drawable pixels, y up.
    const float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_) : 1.0f;
    const float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_) : 1.0f;
    // With a 1280 x 720 window drawn at 2560 x 1440, the point (100, 50) becomes (200, 1340).
    return {x * sx, static_cast<float>(drawableHeight_) - y * sy};
}

// Adverts are asked first. Moves are dropped while they hold a press, and their pointerUp()
// returns true just for a press they took, so a press and its release end up on the same side.
void DesktopFrontend::pointer(int kind, const engine::Vector2& p) {
    switch (kind) {
        case kDown:
            if (!adverts_.pointerDown(p)) engine::Input::pointerDown(p);
            break;
        case kMove:
            if (!adverts_.capturing()) engine::Input::pointerMove(p);
            break;
        case kUp:
            if (!adverts_.pointerUp(p)) engine::Input::pointerUp(p);
            break;
        default: break;
    }
}

void DesktopFrontend::setBackground(bool background, engine::World& world) {
    // Losing focus and entering the background can both arrive for one switch; without this check
    // the game would be told twice.
    if (background == background_) return;
    background_ = background;
    mixer_->setPaused(background);
    world.applicationPause(background);
}

void DesktopFrontend::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::Log::error(std::string("fullscreen could not be switched: ") + SDL_GetError());
        return;
    }
    fullscreen_ = on;
    refreshSize();
}

void DesktopFrontend::handleKey(int scancode) {
    if (scancode == SDL_SCANCODE_F11) {
        setFullscreen(!fullscreen_);
        return;
    }
    // Scancodes name a key by its place on a US layout, so W, A, S and D keep their shape on other
    // keyboards. F11 above works even under a full-screen advert, since it skips control().
    control(controlForKey(SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode))));
}

void DesktopFrontend::control(Control c) {
    // takes() may itself close the advert; the game hears only what it declines.
    if (!adverts_.takes(c)) controls_.press(c);
}

namespace {

// The default covers the right d-pad button and anything unknown, so callers must keep other
// buttons out. handle() does so by comparing with SDL_CONTROLLER_BUTTON_MISC1, the value directly
// after the d-pad's.
PadButton padButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
        default: return PadButton::Right;
    }
}

}  // namespace

void DesktopFrontend::handle(const SDL_Event& e, engine::World& world) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true, world); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false, world); break;
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: setBackground(true, world); break;
        case SDL_APP_DIDENTERFOREGROUND: setBackground(false, world); break;
        case SDL_MOUSEBUTTONDOWN:
            // Just the left button acts as the pointer. Events SDL made from a touch carry
            // SDL_TOUCH_MOUSEID and are dropped, or a tap would count twice.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                pointer(kDown, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                pointer(kMove, fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                pointer(kUp, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the primary pointer until it lifts; others are ignored.
            if (e.type == SDL_FINGERDOWN && fingerId_ < 0) fingerId_ = e.tfinger.fingerId;
            if (e.tfinger.fingerId != fingerId_) break;
            // Touches come as fractions of the window with y down: (0.25, 0.1) on 2560 x 1440 is
            // (640, 1296).
            const engine::Vector2 p(e.tfinger.x * static_cast<float>(drawableWidth_),
                                    (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight_));
            pointer(e.type == SDL_FINGERDOWN ? kDown : e.type == SDL_FINGERUP ? kUp : kMove, p);
            if (e.type == SDL_FINGERUP) fingerId_ = -1;
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) handleKey(e.key.keysym.scancode);
            break;
        case SDL_CONTROLLERDEVICEADDED: openGamepad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: closeGamepad(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (gamepads_.count(e.cbutton.which) && e.cbutton.button < SDL_CONTROLLER_BUTTON_MISC1)
                control(controlForPadButton(padButton(e.cbutton.button)));
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const auto pad = gamepads_.find(e.caxis.which);
            if (pad == gamepads_.end()) break;
            // The axis runs from -32768 to 32767, so its lowest value would fall slightly past -1
            // without the clamp.
            const float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->second.x = value;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->second.y = value;
            else break;
            // An event brings one axis only, so the pad keeps the last value of both and the stick
            // is judged by the pair.
            control(pad->second.stick.move(pad->second.x, pad->second.y));
            break;
        }
        default: break;
    }
}

bool DesktopFrontend::pumpEvents(engine::World& world) {
    quit_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, world);
    // Read on each call rather than on resize events, so a size change by any route is caught
    // before render().
    refreshSize();
    controls_.feed();
    // SDL is called on a change only; screenSaverOff_ also tells the destructor to turn the saver
    // back on.
    if (engine::Screen::neverSleep != screenSaverOff_) {
        screenSaverOff_ = engine::Screen::neverSleep;
        if (screenSaverOff_) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
    return !quit_ && !broken_ && !world.quitRequested();
}

double DesktopFrontend::frameTime() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // A fixed step is passed on unclamped. Otherwise the first call has no earlier frame and
    // leaves lastFrameTime_ as it was; later ones give the real time, with 3 s counting as 0.25.
    if (options_.fixedFrameTime > 0) {
        lastFrameTime_ = options_.fixedFrameTime;
    } else if (lastFrame_ != 0) {
        const double seconds = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastFrameTime_ = std::clamp(seconds, 0.0, kLongestFrame);
    }
    lastFrame_ = now;
    return lastFrameTime_;
}

void DesktopFrontend::render(engine::World& world) {
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) return;  // minimised
    waitForPreviousFrame();
    // Under the loading screen the scene is not drawn, and the renderer may not be made yet.
    if (openingSteps_ < kOpeningPieces) idleAhead_ = world.secondsToNextTimedWait();
    // prepareRenderer() is reached just when the scene is visible and the renderer has not had its
    // turn yet. If it fails, the interface is still painted.
    const bool drawn = rendererReady_ || engine::EventSystem::get().screenCovered() || prepareRenderer();
    if (drawn) renderer_->draw(world, drawableWidth_, drawableHeight_);
    painter_->paint(drawableWidth_, drawableHeight_, &adverts_);
}

void DesktopFrontend::waitForPreviousFrame() {
    // A frame is drawn once the driver has finished the one before; the game works out the
    // next frame while the driver still draws. A driver that runs behind (a software one on a
    // busy machine) would otherwise queue frame upon frame, each holding its triangles in
    // memory, and show the player ever older pictures.
    if (!previousFrame_) return;
    constexpr GLuint64 kLongestWaitNs = 1'000'000'000;
    // The flush bit sends the fence to the driver, without which it might not be reached. After
    // one second the wait gives up and the frame is drawn anyway.
    glClientWaitSync(previousFrame_, GL_SYNC_FLUSH_COMMANDS_BIT, kLongestWaitNs);
    glDeleteSync(previousFrame_);
    previousFrame_ = nullptr;
}

void DesktopFrontend::present() {
    SDL_GL_SwapWindow(window_);
    // Placed after the swap, so it marks the whole frame. For a minimised window render() returns
    // before using up the old fence, which is then kept, since overwriting it would leak it.
    if (!previousFrame_) previousFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    openWhileIdle();
    // Without a sound card the sources still play out in time, silently.
    if (mixer_->hasDevice()) mixer_->sync();
    else engine::AudioSource::advanceAll(lastFrameTime_);
    adverts_.update(lastFrameTime_);
    if (options_.fixedFrameTime > 0 || vsync_ || lastFrame_ == 0) return;
    // No vsync (an offscreen or virtual display): keep to the target frame rate rather than
    // spinning flat out.
    const double target = 1.0 / (engine::Time::targetFrameRate > 0 ? engine::Time::targetFrameRate : 60);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // Whole milliseconds, rounded down: at 60 frames per second the target is 16.67 ms, so after
    // 10 ms it sleeps 6.
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
}

bool DesktopFrontend::writeScreenshot(const std::filesystem::path& path) { return platform::writeScreenshot(path); }

}  // namespace platform
