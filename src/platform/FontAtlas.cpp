#include "platform/FontAtlas.h"

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/core/Log.h"

namespace platform {
namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr std::uint32_t kReplacement = 0xFFFD;

}  // namespace

FontAtlas::~FontAtlas() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

FontAtlas::MappedFile::~MappedFile() {
    if (data_) munmap(data_, size_);
}

bool FontAtlas::MappedFile::map(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info{};
    if (fstat(fd, &info) == 0 && info.st_size > 0) {
        void* mapped = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            data_ = mapped;
            size_ = static_cast<std::size_t>(info.st_size);
        }
    }
    ::close(fd);
    return data_ != nullptr;
}

bool FontAtlas::load(Face& face, const std::string& path, std::string& error) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        error = "font not found: " + path + " (install fonts-dejavu-core)";
        return false;
    }
    if (!face.file.map(path)) {
        error = "font could not be read: " + path;
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(face.file.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face.info, face.file.data(), offset)) {
        error = "font could not be read: " + path;
        return false;
    }
    face.scale = stbtt_ScaleForMappingEmToPixels(&face.info, kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    face.ascent = static_cast<float>(ascent) * face.scale;
    face.descent = static_cast<float>(descent) * face.scale;
    face.lineGap = static_cast<float>(gap) * face.scale;
    return true;
}

bool FontAtlas::init(std::string& error) {
    if (!load(regular_, kRegularPath, error) || !load(bold_, kBoldPath, error)) return false;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    clearAtlas();
    return true;
}

void FontAtlas::clearAtlas() {
    // Cleared a band of rows at a time, so no copy of the whole texture is ever made.
    constexpr int kBandRows = 32;
    const std::vector<unsigned char> zeros(static_cast<std::size_t>(kAtlasWidth) * kBandRows, 0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasWidth, kAtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    for (int y = 0; y < kAtlasHeight; y += kBandRows)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, kAtlasWidth, std::min(kBandRows, kAtlasHeight - y), GL_RED, GL_UNSIGNED_BYTE,
                        zeros.data());
    glyphs_.clear();
    penX_ = penY_ = shelfHeight_ = 0;
}

const FontAtlas::Glyph& FontAtlas::glyph(std::uint32_t codepoint, bool bold) {
    const std::uint64_t key = (static_cast<std::uint64_t>(bold) << 32) | codepoint;
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    return glyphs_.emplace(key, rasterise(codepoint, bold)).first->second;
}

FontAtlas::Glyph FontAtlas::rasterise(std::uint32_t codepoint, bool bold) {
    // Control characters (a carriage return left in a downloaded line) take no room.
    if (codepoint < 0x20 || codepoint == 0x7F) return {};
    Face& f = bold ? bold_ : regular_;
    int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(codepoint));
    if (index == 0) index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(kReplacement));
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f.info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * f.scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&f.info, f.scale, index, kPadding, 128, 128.0f / kPadding, &w, &h, &xoff, &yoff);
    if (!sdf) return g;  // blank, like a space
    if (penX_ + w > kAtlasWidth) {
        penX_ = 0;
        penY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (penY_ + h > kAtlasHeight) {
        // Full after thousands of distinct glyphs: start again; what is on screen comes back
        // glyph by glyph.
        engine::Log::info("glyph atlas full: cleared");
        clearAtlas();
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RED, GL_UNSIGNED_BYTE, sdf);
    stbtt_FreeSDF(sdf, nullptr);
    constexpr auto width = static_cast<float>(kAtlasWidth), height = static_cast<float>(kAtlasHeight);
    g.u0 = static_cast<float>(penX_) / width;
    g.v0 = static_cast<float>(penY_) / height;
    g.u1 = static_cast<float>(penX_ + w) / width;
    g.v1 = static_cast<float>(penY_ + h) / height;
    g.left = static_cast<float>(xoff);
    g.right = static_cast<float>(xoff + w);
    g.top = static_cast<float>(-yoff);
    g.bottom = static_cast<float>(-(yoff + h));
    g.visible = true;
    penX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return g;
}

float FontAtlas::kerning(std::uint32_t left, std::uint32_t right, bool bold) const {
    const Face& f = face(bold);
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(left), static_cast<int>(right))) * f.scale;
}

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
