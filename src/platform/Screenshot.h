#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

// The current GL framebuffer as RGBA rows, top row first (call after rendering, before the
// buffers are swapped). Size from the viewport.
std::vector<std::uint8_t> readFramebuffer(int& width, int& height);

// Writes the current framebuffer as a PNG; false, with a log line saying why, when it cannot.
bool writeScreenshot(const std::filesystem::path& path);

}  // namespace platform
