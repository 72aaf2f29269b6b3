/*
 * Runs the game on a page's canvas. Browser callbacks and the frame loop meet in one object:
 * pointer events are queued and size or visibility changes set a flag, which pumpEvents() takes in
 * where the world is at hand, while keys, sound unlocking and context loss act at once. The
 * context must exist and be current before drawing objects are made, and the page's size must be
 * known before points are converted. frameTime() leaves its result for present(), which moves
 * silent sounds and the adverts by it.
 */
#include "platform/web/WebFrontend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "platform/Screenshot.h"

extern "C" {
int browser_in_page();
// Asks the browser to start the page's sound, which it allows only from a touch, click or key.
void browser_audio_unlock();
}

namespace platform {
namespace {

constexpr const char* kCanvas = "#canvas";
// Real frames longer than this (a tab in the background, a debugger stop) count as this long.
constexpr double kLongestFrame = 0.25;
// Phones report up to 3 or 4 device pixels a page pixel; beyond 2 the picture is no sharper to
// the eye but costs the GPU twice as much.
constexpr double kHighestPixelRatio = 2;

// The pointer open() gave when it registered the callbacks.
WebFrontend* self(void* user) { return static_cast<WebFrontend*>(user); }

// The first finger down is the primary pointer until it lifts; other fingers are ignored.
long g_finger = -1;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that are merely resting on the screen; the changed ones are
        // what this event is about.
        if (!t.isChanged) continue;
        // With finger 3 down, a new finger 5 leaves this at 3 and is skipped by the next line, so
        // the game sees one unbroken pointer.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && g_finger < 0) g_finger = t.identifier;
        if (t.identifier != g_finger) continue;
        const bool end = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        const auto kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? WebFrontend::PointerKind::Down
                          : end                              ? WebFrontend::PointerKind::Up
                                                             : WebFrontend::PointerKind::Move;
        self(user)->pointer(kind, static_cast<float>(t.targetX), static_cast<float>(t.targetY));
        if (end) g_finger = -1;
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) self(user)->unlockSound();
    // Taken: the page must neither scroll nor make mouse events of the touch.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    // Presses and releases of the other buttons are left to the page.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    // Bit 0 of the buttons is the main one. Moves without it are hovering, which a finger cannot
    // do, so the game does not get them.
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && !(e->buttons & 1)) return EM_FALSE;
    const auto kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebFrontend::PointerKind::Down
                      : type == EMSCRIPTEN_EVENT_MOUSEUP ? WebFrontend::PointerKind::Up
                                                         : WebFrontend::PointerKind::Move;
    self(user)->pointer(kind, static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) self(user)->unlockSound();
    return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    self(user)->unlockSound();
    // A held key counts as one press. Its repeats are still claimed when the key is the game's, or
    // the page would scroll on them.
    if (e->repeat) return controlForKey(e->code) != Control::None;
    return self(user)->key(e->code);
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* user) {
    self(user)->sizeChanged();
    return EM_FALSE;
}

EM_BOOL onOrientation(int, const EmscriptenOrientationChangeEvent*, void* user) {
    self(user)->sizeChanged();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    self(user)->pageHidden(e->hidden);
    return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void* user) {
    self(user)->contextLost();
    return EM_TRUE;  // asks the browser for the context back
}

EM_BOOL onContextRestored(int, const void*, void* user) {
    self(user)->contextRestored();
    return EM_TRUE;
}

}  // namespace

bool WebFrontend::inBrowser() { return browser_in_page() != 0; }

std::unique_ptr<WebFrontend> WebFrontend::create(std::string& error) {
    std::unique_ptr<WebFrontend> frontend(new WebFrontend());
    // On failure the half-built object is destroyed here, so the destructor has to cope with a
    // context that was not made.
    if (!frontend->open(error)) return nullptr;
    return frontend;
}

WebFrontend::~WebFrontend() {
    // The GL objects belong to the context, so their owners go before it does.
    renderer_.reset();
    painter_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebFrontend::open(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        error = "this browser has no WebGL 2";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    // The callbacks below keep a bare pointer to this object. Registering them after the last step
    // that can fail means a failed create() leaves none behind.
    if (!startDrawing(error)) return false;
    engine::Log::info(std::string("WebGL: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
    emscripten_set_orientationchange_callback(this, EM_FALSE, onOrientation);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, onContextRestored);
    refreshSize();
    return true;
}

// The renderer's and painter's GL objects, made anew when a lost context comes back.
bool WebFrontend::startDrawing(std::string& error) {
    renderer_ = std::make_unique<Renderer>(Renderer::Submission::OneBatch);
    painter_ = std::make_unique<UiPainter>();
    // The painter is not set up when the renderer fails, so the error is that of the first
    // failure.
    return renderer_->init(error) && painter_->init(error);
}

void WebFrontend::contextLost() {
    contextLost_ = true;
    engine::Log::info("WebGL context lost; the game goes on and is drawn again when it comes back");
}

void WebFrontend::contextRestored() {
    // The handle stays the same over a loss, but the GL objects made on it are gone and have to be
    // built again.
    emscripten_webgl_make_context_current(context_);
    std::string error;
    if (!startDrawing(error)) {
        engine::Log::error("WebGL context back but the game cannot draw on it: " + error);
        return;
    }
    // Cleared once drawing works again; after a failed start render() goes on skipping frames.
    contextLost_ = false;
    engine::Log::info("WebGL context restored");
}

void WebFrontend::unlockSound() {
    // Browsers let a page make sound only once the player touched it.
    if (!soundTried_) {
        // Set before the outcome is known, so a device that fails to open is not tried again at
        // the next touch.
        soundTried_ = true;
        // Comes before opening, because openDevice() hands the stored pause state to the browser.
        mixer_.setPaused(background_);
        mixer_.openDevice();
    }
    browser_audio_unlock();
}

void WebFrontend::refreshSize() {
    emscripten_get_element_css_size(kCanvas, &cssWidth_, &cssHeight_);
    pixelRatio_ = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kHighestPixelRatio);
    // A 390 by 844 page at ratio 3 is held to ratio 2 and gets a 780 by 1688 buffer. A collapsed
    // canvas still gets one pixel.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth_ * pixelRatio_)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight_ * pixelRatio_)));
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // is left alone.
    if (width != width_ || height != height_) emscripten_set_canvas_element_size(kCanvas, width, height);
    width_ = width;
    height_ = height;
    engine::Screen::width = width_;
    engine::Screen::height = height_;
    adverts_.setScreen(width_, height_, static_cast<float>(pixelRatio_));
    sizeChanged_ = false;
}

engine::Vector2 WebFrontend::toScreen(float cssX, float cssY) const {
    // Page pixels, y down, to drawing-buffer pixels, y up.
    const float sx = cssWidth_ > 0 ? static_cast<float>(width_ / cssWidth_) : 1.0f;
    const float sy = cssHeight_ > 0 ? static_cast<float>(height_ / cssHeight_) : 1.0f;
    // With 844 page pixels over a buffer of 1688, a touch at y 100 becomes 1688 - 200 = 1488.
    return {cssX * sx, static_cast<float>(height_) - cssY * sy};
}

// The inverse of toScreen(): 1488 of 1688 comes back as page y 100.
engine::Vector2 WebFrontend::toPage(const engine::Vector2& screen) const {
    const float sx = width_ > 0 ? static_cast<float>(cssWidth_ / width_) : 1.0f;
    const float sy = height_ > 0 ? static_cast<float>(cssHeight_ / height_) : 1.0f;
    return {screen.x * sx, (static_cast<float>(height_) - screen.y) * sy};
}

bool WebFrontend::key(const std::string& code) {
    const Control control = controlForKey(code);
    if (control == Control::None) return false;
    // The adverts have first claim on a key. Either way it counts as the game's, so the page does
    // not act on it.
    if (!adverts_.takes(control)) controls_.press(control);
    return true;
}

void WebFrontend::setBackground(bool background, engine::World& world) {
    // Called on each pump, so the world hears of a pause or a return once per change.
    if (background == background_) return;
    background_ = background;
    mixer_.setPaused(background);
    world.applicationPause(background);
}

bool WebFrontend::pumpEvents(engine::World& world) {
    setBackground(hiddenWanted_, world);
    // Before the pointers, whose conversion depends on the current size.
    if (sizeChanged_) refreshSize();
    // A press or a release ends the frame's share of the finger's events: a slow frame would
    // otherwise see a whole swipe's press and release at once, at the same place.
    std::size_t taken = 0;
    // A queue of Move, Down, Move, Up is spread over two frames: Move and Down now, Move and Up in
    // the next.
    while (taken < pointers_.size()) {
        const PointerEvent& e = pointers_[taken++];
        const engine::Vector2 p = toScreen(e.cssX, e.cssY);
        if (e.kind == PointerKind::Move) {
            if (!adverts_.capturing()) engine::Input::pointerMove(p);
            continue;
        }
        if (e.kind == PointerKind::Down) {
            if (!adverts_.pointerDown(p)) engine::Input::pointerDown(p);
        } else if (!adverts_.pointerUp(p)) {
            engine::Input::pointerUp(p);
        }
        break;
    }
    // What was not taken stays queued, in order, for the next frame.
    pointers_.erase(pointers_.begin(), pointers_.begin() + static_cast<std::ptrdiff_t>(taken));
    controls_.feed();
    return !world.quitRequested();
}

double WebFrontend::frameTime() {
    const double now = emscripten_get_now() / 1000.0;
    // The first call has no earlier time and returns the initial 1/60. A gap of 3 seconds returns
    // 0.25, and a clock that stepped back gives 0.
    if (lastNow_ > 0) lastFrameTime_ = std::clamp(now - lastNow_, 0.0, kLongestFrame);
    lastNow_ = now;
    return lastFrameTime_;
}

void WebFrontend::render(engine::World& world) {
    if (contextLost_) return;
    renderer_->draw(world, width_, height_);
    // After the world, so the interface and the adverts lie on top of it.
    painter_->paint(width_, height_, &adverts_);
}

void WebFrontend::present() {
    // The browser shows the frame when the animation frame returns. Without sound (not yet
    // unlocked, or refused) the sources still play out in time, silently.
    if (mixer_.hasDevice()) mixer_.sync();
    else engine::AudioSource::advanceAll(lastFrameTime_);
    // Uses the capped time, so an advert does not leap ahead after the tab was in the background.
    adverts_.update(lastFrameTime_);
}

bool WebFrontend::writeScreenshot(const std::filesystem::path& path) {
    if (contextLost_) return false;
    // Qualified, since the bare name would find this member function instead of the free one.
    return platform::writeScreenshot(path);
}

}  // namespace platform
