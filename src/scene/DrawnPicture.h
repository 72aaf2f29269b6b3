#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/Widgets.h"

namespace scene {

// The colour of a picture at (u, v) in [0, 1], v down.
using Painter = std::function<engine::Color(float u, float v)>;

// A picture drawn in code, so the game needs no asset files.
inline std::shared_ptr<const engine::Sprite> drawnPicture(int width, int height, const Painter& painter) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(engine::math::Clamp(channel, 0, 1) * 255 + 0.5f); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Color c = painter((x + 0.5f) / width, (y + 0.5f) / height);
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            rgba[i + 0] = byte(c.r);
            rgba[i + 1] = byte(c.g);
            rgba[i + 2] = byte(c.b);
            rgba[i + 3] = byte(c.a);
        }
    return engine::Sprite::Create(std::make_shared<engine::Texture>(width, height, std::move(rgba)));
}

}  // namespace scene
