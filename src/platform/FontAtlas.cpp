/*
 * Serves text with glyph quads from one texture filled on demand. glyph() looks in the cache and,
 * on a miss, takes a ready bitmap from the baker or has the face make one, uploads it at the pen
 * and keeps its texture coordinates. The pen fills shelves left to right, one below the other; a
 * full atlas first doubles in height, and at its greatest height is emptied. init() must succeed
 * first, and the GL context has to be current.
 */
#include "platform/FontAtlas.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "platform/GlyphBaker.h"

namespace platform {
namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

}  // namespace

// Needs the GL context still current. After a failed init() no texture exists and no GL call is
// made.
FontAtlas::~FontAtlas() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

bool FontAtlas::init(std::string& error) {
    // The game reads its faces and the common glyphs on threads from the start of the process.
    baker_ = GlyphBaker::process();
    if (baker_) {
        regular_ = baker_->face(false, error);
        if (regular_) bold_ = baker_->face(true, error);
    } else {
        regular_ = FontFace::read(FontFace::kRegularPath, error);
        if (regular_) bold_ = FontFace::read(FontFace::kBoldPath, error);
    }
    if (!regular_ || !bold_) return false;
    makeTexture(kFirstHeight);
    clearAtlas();
    return true;
}

void FontAtlas::makeTexture(int height) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Null data leaves the texels undefined, so callers must clear or copy over every row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    height_ = height;
}

void FontAtlas::clearRows(int first, int end) {
    // A band of rows at a time, so no copy of the whole texture is ever made.
    constexpr int kBandRows = 32;
    const std::vector<unsigned char> zeros(static_cast<std::size_t>(kAtlasWidth) * kBandRows, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int y = first; y < end; y += kBandRows)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kAtlasWidth, std::min(kBandRows, end - y), GL_RED, GL_UNSIGNED_BYTE, zeros.data());
}

void FontAtlas::clearAtlas() {
    clearRows(0, height_);
    glyphs_.clear();
    penX_ = penY_ = shelfHeight_ = 0;
}

void FontAtlas::grow() {
    if (beforeMove_) beforeMove_();
    const GLuint old = texture_;
    const int oldHeight = height_;
    makeTexture(oldHeight * 2);
    // The glyphs keep their texels; the rows below them start empty.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, old, 0);
    // makeTexture() left the new texture bound, so this reads the old one through the framebuffer
    // and writes into the new.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kAtlasWidth, oldHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &old);
    clearRows(oldHeight, height_);
    // Halving is exact: each glyph's corners read as if the atlas had been this tall from the start.
    const float scale = static_cast<float>(oldHeight) / static_cast<float>(height_);
    // A glyph's texel row stays while the height doubles: row 128 was 0.25 of 512 and is 0.125 of
    // 1024.
    for (auto& [key, g] : glyphs_) {
        g.v0 *= scale;
        g.v1 *= scale;
    }
}

const FontAtlas::Glyph& FontAtlas::glyph(std::uint32_t codepoint, bool bold) {
    // The weight sits above the 32 code point bits: bold 'A' is 0x100000041.
    const std::uint64_t key = (static_cast<std::uint64_t>(bold) << 32) | codepoint;
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    // rasterise() finishes before the insertion, so if it empties the atlas the new glyph lands in
    // the emptied map. The returned reference survives later insertions but not a clear.
    return glyphs_.emplace(key, rasterise(codepoint, bold)).first->second;
}

FontAtlas::Glyph FontAtlas::rasterise(std::uint32_t codepoint, bool bold) {
    // Control characters (a carriage return left in a downloaded line) take no room.
    if (codepoint < 0x20 || codepoint == 0x7F) return {};
    std::optional<GlyphBitmap> baked = baker_ ? baker_->take(codepoint, bold) : std::nullopt;
    const GlyphBitmap b = baked ? std::move(*baked) : face(bold).rasterise(codepoint);
    Glyph g;
    g.advance = b.advance;
    if (b.distances.empty()) return g;  // blank, like a space
    const int w = b.width, h = b.height;
    // With the pen at 2040, a glyph 20 wide would end at 2060, past 2048, so it opens a new shelf
    // under the tallest glyph of this one. The spare texel between neighbours keeps linear
    // filtering from mixing them.
    if (penX_ + w > kAtlasWidth) {
        penX_ = 0;
        penY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (penY_ + h > height_ && height_ < kMostHeight) grow();
    if (penY_ + h > height_) {
        // Full after thousands of distinct glyphs: start again; what is on screen comes back
        // glyph by glyph.
        engine::Log::info("glyph atlas full: cleared");
        clearAtlas();
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RED, GL_UNSIGNED_BYTE, b.distances.data());
    constexpr auto width = static_cast<float>(kAtlasWidth);
    const auto height = static_cast<float>(height_);
    g.u0 = static_cast<float>(penX_) / width;
    g.v0 = static_cast<float>(penY_) / height;
    g.u1 = static_cast<float>(penX_ + w) / width;
    g.v1 = static_cast<float>(penY_ + h) / height;
    g.left = static_cast<float>(b.xoff);
    g.right = static_cast<float>(b.xoff + w);
    // The bitmap's offsets run y down and the quad's y up: yoff -40 with h 50 gives top 40 and
    // bottom -10.
    g.top = static_cast<float>(-b.yoff);
    g.bottom = static_cast<float>(-(b.yoff + h));
    g.visible = true;
    penX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return g;
}

float FontAtlas::kerning(std::uint32_t left, std::uint32_t right, bool bold) const { return face(bold).kerning(left, right); }

// `at` must be inside the text. Only the lead byte is consumed until the whole sequence has proved
// good, so the bytes after a bad lead are read again on their own. E2 82 AC builds 0x2, 0x82,
// 0x20AC; E2 82 at the end of the text gives U+FFFD twice.
std::uint32_t FontAtlas::decodeUtf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    std::uint32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return kReplacement;
    }
    if (at + static_cast<std::size_t>(extra) > text.size()) return kReplacement;
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(extra);
    return cp;
}

}  // namespace platform
