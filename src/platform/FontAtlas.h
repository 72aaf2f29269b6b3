#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/FontFace.h"
#include "platform/Gl.h"

namespace platform {

class GlyphBaker;

// DejaVu Sans, regular and bold, as signed-distance glyphs in one GL texture. Each glyph is
// rasterised once, at kBaseSize, the first time any text uses it; the painter scales it to any
// size and draws its outline from the same distances, so window resizes bake nothing new.
class FontAtlas {
public:
    static constexpr float kBaseSize = FontFace::kBaseSize;
    static constexpr int kPadding = FontFace::kPadding;
    static constexpr float kOnEdge = 128.0f / 255.0f;
    // Texture value per base pixel of distance.
    static constexpr float kDistanceScale = (128.0f / kPadding) / 255.0f;
    // Both weights of printable ASCII fill half of the first height; other glyphs join as text
    // needs them, and the atlas doubles once when they need more room.
    static constexpr int kAtlasWidth = 2048;
    static constexpr int kFirstHeight = 512;
    static constexpr int kMostHeight = 1024;

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        // Quad corners at the base size, from the pen position, y up.
        float left = 0, top = 0, right = 0, bottom = 0;
        float advance = 0;
        bool visible = false;
    };

    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Takes the faces (read here unless the process's GlyphBaker has them) and makes the
    // texture; false with the reason in `error`.
    bool init(std::string& error);

    const Glyph& glyph(std::uint32_t codepoint, bool bold);
    float kerning(std::uint32_t left, std::uint32_t right, bool bold) const;
    // At the base size, y up from the baseline.
    float ascent(bool bold) const { return face(bold).ascent; }
    float descent(bool bold) const { return face(bold).descent; }
    float lineGap(bool bold) const { return face(bold).lineGap; }
    GLuint texture() const { return texture_; }
    int height() const { return height_; }
    // Called before the atlas moves its glyphs to a bigger texture: quads still waiting to be
    // drawn from the old one must be drawn now.
    void setBeforeMove(std::function<void()> beforeMove) { beforeMove_ = std::move(beforeMove); }

    // The next code point of UTF-8 text; malformed bytes read as U+FFFD, one byte each.
    static std::uint32_t decodeUtf8(std::string_view text, std::size_t& at);

private:
    const FontFace& face(bool bold) const { return bold ? *bold_ : *regular_; }
    Glyph rasterise(std::uint32_t codepoint, bool bold);
    void makeTexture(int height);
    void clearRows(int first, int end);
    void clearAtlas();
    void grow();

    std::shared_ptr<const FontFace> regular_, bold_;
    GlyphBaker* baker_ = nullptr;  // the process's, when it has one
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::function<void()> beforeMove_;
    GLuint texture_ = 0;
    int height_ = 0;
    int penX_ = 0, penY_ = 0, shelfHeight_ = 0;
};

}  // namespace platform
