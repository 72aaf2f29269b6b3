/*
 * Turns a font file's code points into signed-distance bitmaps with stb_truetype. read() maps the
 * file, parses it and fixes the scale once; rasterise() and kerning() then work from that mapping.
 * stb keeps a pointer to the file's bytes, so the mapping must live as long as the face.
 */
#include "platform/FontFace.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace platform {
namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

}  // namespace

FontFace::MappedFile::~MappedFile() {
    if (data_) munmap(data_, size_);
}

bool FontFace::MappedFile::map(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info{};
    // An empty file is refused here, since mmap fails on a zero length.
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

std::shared_ptr<const FontFace> FontFace::read(const std::string& path, std::string& error) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        error = "font not found: " + path + " (install fonts-dejavu-core)";
        return nullptr;
    }
    std::shared_ptr<FontFace> face(new FontFace);
    if (!face->file_.map(path)) {
        error = "font could not be read: " + path;
        return nullptr;
    }
    const int offset = stbtt_GetFontOffsetForIndex(face->file_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info_, face->file_.data(), offset)) {
        error = "font could not be read: " + path;
        return nullptr;
    }
    // Font units to base pixels: with an em of 2048 units, an advance of 1024 becomes half of
    // kBaseSize.
    face->scale_ = stbtt_ScaleForMappingEmToPixels(&face->info_, kBaseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info_, &ascent, &descent, &gap);
    face->ascent = static_cast<float>(ascent) * face->scale_;
    face->descent = static_cast<float>(descent) * face->scale_;
    face->lineGap = static_cast<float>(gap) * face->scale_;
    return face;
}

GlyphBitmap FontFace::rasterise(std::uint32_t codepoint) const {
    int index = stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint));
    // Index 0 is the font's missing-glyph shape; it is used only when U+FFFD is missing too.
    if (index == 0) index = stbtt_FindGlyphIndex(&info_, static_cast<int>(kReplacement));
    GlyphBitmap g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale_;
    // The outline reads 128 and the value falls to 0 at kPadding pixels outside it, so half of
    // kPadding outside reads 64. FontAtlas's kOnEdge and kDistanceScale state the same ramp and
    // must change with it.
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&info_, scale_, index, kPadding, 128, 128.0f / kPadding, &g.width, &g.height, &g.xoff, &g.yoff);
    // No outline, as for a space: the advance stays, and the empty distances tell FontAtlas to
    // upload nothing.
    if (!sdf) return g;
    g.distances.assign(sdf, sdf + static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    stbtt_FreeSDF(sdf, nullptr);
    return g;
}

float FontFace::kerning(std::uint32_t left, std::uint32_t right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&info_, static_cast<int>(left), static_cast<int>(right))) * scale_;
}

}  // namespace platform
