#pragma once
#include <memory>
#include <optional>
#include <utility>

#include "engine/render/Texture.h"

namespace engine {

// A part of a texture in its pixels, origin at the top-left corner of the picture.
struct SpriteRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const SpriteRect&) const = default;
};

// What an image widget shows: a shared texture, whole or a part of it. A default sprite shows
// nothing.
class Sprite {
public:
    Sprite() = default;

    static Sprite Create(std::shared_ptr<Texture> texture, std::optional<SpriteRect> rect = std::nullopt) {
        Sprite sprite;
        sprite.texture_ = std::move(texture);
        sprite.rect_ = rect;
        return sprite;
    }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The part given to Create, or the whole texture.
    SpriteRect rect() const {
        if (rect_) return *rect_;
        return texture_ ? SpriteRect{0, 0, texture_->width(), texture_->height()} : SpriteRect{};
    }
    explicit operator bool() const { return texture_ != nullptr; }

private:
    std::shared_ptr<Texture> texture_;
    std::optional<SpriteRect> rect_;
};

}  // namespace engine
