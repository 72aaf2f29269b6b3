#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/AdOverlay.h"
#include "platform/AudioMixer.h"
#include "platform/Frontend.h"
#include "platform/GameControls.h"
#include "platform/Renderer.h"
#include "platform/UiPainter.h"

namespace platform {

// The game in a web page: WebGL 2 on the page's canvas at the screen's pixel density, touches
// and the mouse as the primary pointer, the desktop's keys, the page's size and
// orientation as the screen, a hidden page as the application pause, sound through Web Audio,
// and a lost WebGL context drawn again once the browser gives it back.
class WebFrontend final : public Frontend {
public:
    // True inside a browser page (not under node).
    static bool inBrowser();
    // Null, with the reason in `error`, when the page has no WebGL 2.
    static std::unique_ptr<WebFrontend> create(std::string& error);
    ~WebFrontend() override;
    WebFrontend(const WebFrontend&) = delete;
    WebFrontend& operator=(const WebFrontend&) = delete;

    bool pumpEvents(engine::World& world) override;
    double frameTime() override;
    void render(engine::World& world) override;
    void present() override;
    bool writeScreenshot(const std::filesystem::path& path) override;

    // What the page's event handlers found; taken in at the next pumpEvents().
    enum class PointerKind { Down, Move, Up };
    struct PointerEvent {
        PointerKind kind;
        float cssX, cssY;  // page pixels from the canvas's top left
    };
    void pointer(PointerKind kind, float cssX, float cssY) { pointers_.push_back({kind, cssX, cssY}); }
    // A key by its KeyboardEvent.code; true when it is one of the game's (the page then keeps
    // it from scrolling).
    bool key(const std::string& code);
    void pageHidden(bool hidden) { hiddenWanted_ = hidden; }
    void contextLost();
    void contextRestored();
    void unlockSound();
    // A point of the screen (drawing-buffer pixels, y up) in page pixels from the canvas's top left.
    engine::Vector2 toPage(const engine::Vector2& screen) const;
    // The canvas's size in page pixels changed (resize, rotation).
    void sizeChanged() { sizeChanged_ = true; }

private:
    WebFrontend() = default;
    bool open(std::string& error);
    bool startDrawing(std::string& error);
    void refreshSize();
    void setBackground(bool background, engine::World& world);
    engine::Vector2 toScreen(float cssX, float cssY) const;

    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiPainter> painter_;
    AudioMixer mixer_;
    AdOverlay adverts_;
    std::vector<PointerEvent> pointers_;
    ControlPlayer controls_;
    int width_ = 0, height_ = 0;  // drawing buffer, device pixels
    double cssWidth_ = 0, cssHeight_ = 0;
    double pixelRatio_ = 1;
    bool sizeChanged_ = true;
    bool contextLost_ = false;
    bool hiddenWanted_ = false;
    bool background_ = false;
    bool soundTried_ = false;
    double lastNow_ = 0;
    double lastFrameTime_ = 1.0 / 60.0;
};

}  // namespace platform
