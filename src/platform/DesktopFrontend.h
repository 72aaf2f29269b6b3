#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/AdOverlay.h"
#include "platform/AudioMixer.h"
#include "platform/Frontend.h"
#include "platform/GameControls.h"
#include "platform/Gl.h"
#include "platform/Renderer.h"
#include "platform/UiPainter.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace platform {

struct DesktopOptions {
    int width = 1280;  // window size in points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool audio = true;
    // 0: frames take the real time between them, paced to the target frame rate when vsync
    // is not in effect. Above 0: every frame stands for this much time and none waits (for
    // screenshots of frame N and benchmarks).
    double fixedFrameTime = 0;
    std::string title = "Rail Runner";
};

// An SDL2 window with an OpenGL 3.3 core context, the renderer, the interface painter, SDL
// audio and the player's mouse, touch and keys. Works on a desktop, under Xvfb, and with no
// display at all (SDL_VIDEODRIVER=offscreen on Mesa's EGL).
class DesktopFrontend final : public Frontend {
public:
    // Null, with the reason in `error`, when no window or GL context can be made (the app then
    // runs headless).
    static std::unique_ptr<DesktopFrontend> create(const DesktopOptions& options, std::string& error);
    ~DesktopFrontend() override;
    DesktopFrontend(const DesktopFrontend&) = delete;
    DesktopFrontend& operator=(const DesktopFrontend&) = delete;

    bool pumpEvents(engine::World& world) override;
    double frameTime() override;
    void render(engine::World& world) override;
    void present() override;
    bool writeScreenshot(const std::filesystem::path& path) override;

    void setFullscreen(bool on);
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    Renderer& renderer() { return *renderer_; }
    UiPainter& painter() { return *painter_; }
    AudioMixer& mixer() { return *mixer_; }
    const AdOverlay& adverts() const { return adverts_; }

private:
    explicit DesktopFrontend(const DesktopOptions& options);
    bool open(std::string& error);
    // After a frame, until all is open: the next piece the first frame did without (the
    // renderer, the interface's warm-up, the sound device).
    void openWhileIdle();
    // False when the renderer cannot be made; the window then closes.
    bool prepareRenderer();
    void openSound();
    void handle(const SDL_Event& event, engine::World& world);
    void handleKey(int scancode);
    void control(Control c);
    void openGamepad(int deviceIndex);
    void closeGamepad(int instanceId);
    void refreshSize();
    void setBackground(bool background, engine::World& world);
    engine::Vector2 fromWindow(float x, float y) const;
    void pointer(int kind, const engine::Vector2& p);
    void waitForPreviousFrame();

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    // Owned apart so they are released while the GL context and SDL audio still exist.
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<AudioMixer> mixer_;
    GLsync previousFrame_ = nullptr;  // done when the driver has drawn the frame shown before
    AdOverlay adverts_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    bool fullscreen_ = false;
    bool vsync_ = false;
    static constexpr int kOpeningPieces = 3;
    static constexpr double kLongestPiece = 0.03;  // seconds, on a busy machine
    static constexpr int kMostFramesWithoutPiece = 60;
    int openingSteps_ = 0;
    int framesWithoutPiece_ = 0;
    double idleAhead_ = 0;  // seconds from the frame's start to the game's next timed wait's end
    bool rendererReady_ = false;
    bool broken_ = false;  // the renderer could not be made
    bool quit_ = false;
    bool background_ = false;
    bool sdlStarted_ = false;
    bool audioStarted_ = false;
    bool screenSaverOff_ = false;
    std::int64_t fingerId_ = -1;  // the finger that is the primary pointer, -1 for none
    bool gamepadsStarted_ = false;
    // Keys and gamepad buttons, played as the touch screen's gestures and presses.
    ControlPlayer controls_;
    struct Gamepad {
        _SDL_GameController* controller = nullptr;
        float x = 0, y = 0;  // the left stick
        StickSwipes stick;
    };
    std::map<int, Gamepad> gamepads_;  // by SDL's joystick instance id
    std::uint64_t lastFrame_ = 0;  // performance counter at the last frameTime()
    double lastFrameTime_ = 1.0 / 60.0;
};

}  // namespace platform
