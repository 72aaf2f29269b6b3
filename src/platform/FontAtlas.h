#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <stb/stb_truetype.h>

#include "platform/Gl.h"

namespace platform {

// DejaVu Sans, regular and bold, as signed-distance glyphs in one GL texture. Each glyph is
// rasterised once, at kBaseSize, the first time any text uses it; the painter scales it to any
// size and draws its outline from the same distances, so window resizes bake nothing new.
class FontAtlas {
public:
    static constexpr float kBaseSize = 48;  // pixels per em the glyphs are rasterised at
    static constexpr int kPadding = 8;      // pixels of distance kept round each glyph
    static constexpr float kOnEdge = 128.0f / 255.0f;
    // Texture value per base pixel of distance.
    static constexpr float kDistanceScale = (128.0f / kPadding) / 255.0f;
    // Both weights of printable ASCII fill about a quarter of it; other glyphs join as text
    // needs them.
    static constexpr int kAtlasWidth = 2048;
    static constexpr int kAtlasHeight = 1024;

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

    // Reads the font files and makes the texture; false with the reason in `error`.
    bool init(std::string& error);

    const Glyph& glyph(std::uint32_t codepoint, bool bold);
    float kerning(std::uint32_t left, std::uint32_t right, bool bold) const;
    // At the base size, y up from the baseline.
    float ascent(bool bold) const { return face(bold).ascent; }
    float descent(bool bold) const { return face(bold).descent; }
    float lineGap(bool bold) const { return face(bold).lineGap; }
    GLuint texture() const { return texture_; }

    // The next code point of UTF-8 text; malformed bytes read as U+FFFD, one byte each.
    static std::uint32_t decodeUtf8(std::string_view text, std::size_t& at);

private:
    // A font file mapped read-only: only the pages of the tables and glyphs in use are read in.
    class MappedFile {
    public:
        MappedFile() = default;
        ~MappedFile();
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        // False when the file cannot be opened or is empty.
        bool map(const std::string& path);
        const unsigned char* data() const { return static_cast<const unsigned char*>(data_); }

    private:
        void* data_ = nullptr;
        std::size_t size_ = 0;
    };
    struct Face {
        MappedFile file;
        stbtt_fontinfo info{};
        float scale = 0;
        float ascent = 0, descent = 0, lineGap = 0;
    };

    const Face& face(bool bold) const { return bold ? bold_ : regular_; }
    bool load(Face& face, const std::string& path, std::string& error);
    Glyph rasterise(std::uint32_t codepoint, bool bold);
    void clearAtlas();

    Face regular_;
    Face bold_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    GLuint texture_ = 0;
    int penX_ = 0, penY_ = 0, shelfHeight_ = 0;
};

}  // namespace platform
