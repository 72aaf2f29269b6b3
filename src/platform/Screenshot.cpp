/*
 * Copies the pixels GL has drawn back to the CPU and saves them as a PNG. The writer takes its
 * pixels and size from the framebuffer read, makes them opaque and hands them to stb, logging the
 * outcome. Both need a current GL context. The body of stb_image_write is compiled here, so a
 * second source defining its implementation macro would clash at link time.
 */
#include "platform/Screenshot.h"

#include <cstring>

#include "engine/core/Log.h"
#include "platform/Gl.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

std::vector<std::uint8_t> readFramebuffer(int& width, int& height) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = viewport[2];
    height = viewport[3];
    // An empty viewport gives an empty vector, which writeScreenshot takes as failure; width and
    // height are already set by then.
    if (width <= 0 || height <= 0) return {};
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    // Rows are packed without padding, matching the `row` stride used below. The setting stays in
    // the GL context after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; pictures are stored top row first.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in; with a height of 5, rows 0 and 4 then 1 and 3 change places,
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = pixels.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

bool writeScreenshot(const std::filesystem::path& path) {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels = readFramebuffer(width, height);
    if (pixels.empty()) {
        engine::Log::error("screenshot: nothing has been drawn");
        return false;
    }
    // The picture is opaque: the alpha left in the framebuffer by blending means nothing.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        engine::Log::error("screenshot could not be written to " + path.string());
        return false;
    }
    engine::Log::info("screenshot written to " + path.string());
    return true;
}

}  // namespace platform
