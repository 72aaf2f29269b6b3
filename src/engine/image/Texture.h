#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A picture in memory: RGBA8 pixels, rows from top to bottom. Pixels never change after
// construction, so the renderer uploads a texture once per revision and can share it freely.
class Texture {
public:
    // Guards against a small file that announces a huge picture (64 MiB of RGBA at most).
    static constexpr std::int64_t kMaxPixels = 4096 * 4096;

    // `rgba` must hold width * height * 4 bytes; throws std::invalid_argument otherwise.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    // Decodes a PNG, JPEG, BMP, GIF or TGA file. On failure gives null and says why in `error`.
    static std::shared_ptr<Texture> decode(std::string_view bytes, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Unique in the process and never reused, starting at 1.
    std::uint64_t revision() const { return revision_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_;
};

}  // namespace engine
