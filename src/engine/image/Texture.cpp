/*
 * Turns the bytes of an encoded picture into RGBA8 pixels through stb_image, whose implementation
 * is compiled here. Decoding checks the byte count, then the size the header announces, and only
 * then unpacks the pixels. The constructor checks the buffer against the size and takes a fresh
 * revision from one atomic counter, so textures made on different threads never share one.
 */
#include "engine/image/Texture.h"

#include <atomic>
#include <cstring>
#include <limits>
#include <stdexcept>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace engine {
namespace {

// Pictures are decoded on the web worker while the main thread makes its own.
std::atomic<std::uint64_t> nextRevision{1};

std::string decodeFailure() {
    const char* reason = stbi_failure_reason();
    return std::string("picture could not be decoded") + (reason && *reason ? std::string(": ") + reason : "");
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)), revision_(nextRevision.fetch_add(1)) {
    // The signs are tested first, since a negative size cast to size_t would wrap to a huge
    // number. A 2x3 texture needs 24 bytes.
    if (width < 0 || height < 0 || pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("texture pixels do not match its size");
}

std::shared_ptr<Texture> Texture::decode(std::string_view bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "picture is empty or too large to decode";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = decodeFailure();
        return nullptr;
    }
    // Multiplied in 64 bits, as the product of two ints could overflow. 4096x4096 just passes;
    // 4097x4096 is refused.
    if (static_cast<std::int64_t>(width) * height > kMaxPixels) {
        error = "picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is too large";
        return nullptr;
    }
    // Asks for four channels whatever the file holds; the copy below counts on that.
    stbi_uc* rgba = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (!rgba) {
        error = decodeFailure();
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(rgba);
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

}  // namespace engine
