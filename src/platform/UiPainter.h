#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Widgets.h"
#include "platform/FontAtlas.h"
#include "platform/Gl.h"
#include "platform/ShaderProgram.h"

namespace platform {

class AdOverlay;

// Paints the interface over the 3D scene, back to front as the event system orders it:
// rounded rects, tinted pictures, outlined text, sliders, pressed buttons, scroll views clipped
// to their rect, then the adverts on top. Quads of every kind (fill, picture, glyph) go in one
// draw, in the order they are painted, for as long as the pictures and clip rects allow.
class UiPainter {
public:
    struct TextStyle {
        float pixelSize = 32;
        engine::Color color{1, 1, 1, 1};
        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
        bool bold = false;
        bool nearest = false;  // glyph texels read as they are, not blended with their neighbours
        float outlinePixels = 0;  // 0: none
        engine::Color outlineColor{0, 0, 0, 0.75f};
    };

    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Needs a current GL context; false with the reason in `error`.
    bool init(std::string& error);
    // Draws each pipeline state once, so the driver compiles them all now rather than in the
    // frame that first needs one.
    void warmUp();
    // The current world's interface, then the adverts on screen (when given).
    void paint(int width, int height, const AdOverlay* adverts);

    // Drawing calls, valid between begin and end (paint makes them for the scene).
    void begin(int width, int height);
    void end();
    void setClip(const engine::Rect& clip);
    void fillRect(const engine::Rect& r, const engine::Color& color, float radius = 0);
    // `quarterTurns` turns the picture anticlockwise within its rect, a quarter turn each.
    void image(const engine::Rect& r, const engine::Texture& texture, const engine::SpriteRect& part, const engine::Color& tint,
               float radius = 0, int quarterTurns = 0);
    void text(const engine::Rect& r, std::string_view text, const TextStyle& style);

    // How `text` lies out within `maxWidth` pixels in `style`, as text() draws it: the widest
    // line and the height of the block of lines.
    struct TextBlock {
        float width = 0;
        float height = 0;
        std::size_t lines = 0;
    };
    TextBlock measure(std::string_view text, float maxWidth, const TextStyle& style);
    // The style an interface text is drawn in, at the canvas scale `scale`.
    static TextStyle styleOf(const engine::Text& text, float scale);

    std::size_t drawCalls() const { return drawCalls_; }
    std::size_t cachedTextures() const { return textures_.size(); }
    const FontAtlas& font() const { return font_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t color[4];
        std::uint8_t outline[4];
        float local[2];
        float half[2];
        float radius, mode, pixelRange, outlineWidth;
    };
    struct Quad {
        engine::Rect rect;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        engine::Color color;
        engine::Color outline{0, 0, 0, 0};
        float radius = 0;
        float mode = 0;
        float pixelRange = 0;
        float outlineWidth = 0;
        int quarterTurns = 0;  // of the picture, anticlockwise
        // The rounded-corner shape spans this rect (a fill bar cuts a longer shape).
        engine::Rect shape;
    };
    struct CachedTexture {
        GLuint id = 0;
        std::uint64_t lastFrame = 0;
    };
    struct Line {
        std::size_t begin, end;
        float width;
    };

    void push(const Quad& q);
    void flush();
    void bindImage(GLuint texture);
    GLuint textureFor(const engine::Texture& texture);
    void evictTextures();
    void paintElement(engine::GameObject& element, float scale);
    void layout(std::string_view text, float maxWidth, const TextStyle& style, std::vector<Line>& lines);
    float advance(std::string_view text, std::size_t begin, std::size_t end, float size, bool bold);
    // Rasterises glyphs not yet used for up to `budgetSeconds`.
    void warmGlyphs(double budgetSeconds);
    // Makes the index store hold at least `quads` quads; the painter's vertex array must be bound.
    void indexQuads(std::size_t quads);
    // Seconds of each frame the glyphs not yet used may take to rasterise.
    static constexpr double kWarmGlyphsPerFrame = 0.002;

    // Fills, pictures and glyphs alike, told apart by Quad::mode.
    ShaderProgram program_;
    FontAtlas font_;
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    std::size_t indexedQuads_ = 0;  // quads the index store holds
    GLint screenUniform_ = -1;
    std::vector<Vertex> batch_;
    GLuint boundImage_ = 0;
    engine::Rect clip_{};
    bool clipping_ = false;
    int width_ = 0, height_ = 0;
    std::size_t drawCalls_ = 0;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::vector<engine::GameObject*> order_;
    std::vector<Line> lines_;
    int nextWarmGlyph_ = 0;  // of the printable ASCII glyphs, regular then bold
};

}  // namespace platform
