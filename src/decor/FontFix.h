#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Font.h"

// Sharpens the listed fonts: their glyph textures are read texel by texel, without blending
// neighbouring texels.
class FontFix : public engine::Component {
public:
    std::vector<engine::Font*> fonts;

    void Awake() override;
};
