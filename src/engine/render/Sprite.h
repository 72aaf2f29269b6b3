#pragma once
#include <memory>
#include <optional>
#include <utility>

#include "engine/image/Texture.h"

namespace engine {

// A part of a texture in its pixels, origin at the top-left corner of the picture.
struct SpriteRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const SpriteRect&) const = default;
};

// What an image widget shows: a shared texture, whole or a part of it.
struct Sprite {
    std::shared_ptr<Texture> texture;
    // Empty means the whole texture.
    std::optional<SpriteRect> part;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, std::optional<SpriteRect> part = std::nullopt) {
        return std::make_shared<Sprite>(Sprite{std::move(texture), part});
    }

    // The part shown, in texture pixels.
    SpriteRect rect() const {
        if (part) return *part;
        return texture ? SpriteRect{0, 0, texture->width(), texture->height()} : SpriteRect{};
    }
};

}  // namespace engine
