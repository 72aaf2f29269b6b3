#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

namespace platform {

// One glyph's signed distances as FontAtlas keeps them: rasterised at the atlas's base size,
// with its padding, one byte a pixel.
struct GlyphBitmap {
    float advance = 0;
    int width = 0, height = 0;
    int xoff = 0, yoff = 0;
    std::vector<unsigned char> distances;  // empty for a blank glyph, like a space

    bool operator==(const GlyphBitmap&) const = default;
};

// A face of the game's font read from its file, measured at the atlas's base size. Reading
// glyphs of one face from several threads at once is safe: stb_truetype only reads the file.
class FontFace {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr float kBaseSize = 48;  // pixels per em the glyphs are rasterised at
    static constexpr int kPadding = 8;      // pixels of distance kept round each glyph

    // Null with the reason in `error` when the file is missing or no font.
    static std::shared_ptr<const FontFace> read(const std::string& path, std::string& error);

    // A character the face lacks comes out as the replacement character.
    GlyphBitmap rasterise(std::uint32_t codepoint) const;
    float kerning(std::uint32_t left, std::uint32_t right) const;

    float ascent = 0, descent = 0, lineGap = 0;

private:
    // The file mapped read-only: only the pages of the tables and glyphs in use are read in.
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

    FontFace() = default;

    MappedFile file_;
    stbtt_fontinfo info_{};
    float scale_ = 0;
};

}  // namespace platform
