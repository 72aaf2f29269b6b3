#pragma once
#include <string>
#include <utility>

namespace engine {

// How a texture is sampled between its texels.
enum class FilterMode { Point, Bilinear };

struct FontTexture {
    FilterMode filterMode = FilterMode::Bilinear;
};

// One of the interface's two typefaces, whose glyphs live in a texture: a text uses the bold
// one when its `bold` is set. Process-wide, like the sky and the light.
class Font {
public:
    explicit Font(std::string name) : name(std::move(name)) {}

    std::string name;
    FontTexture mainTexture;

    static Font& regular() {
        static Font font("regular");
        return font;
    }
    static Font& bold() {
        static Font font("bold");
        return font;
    }
    static Font& of(bool isBold) { return isBold ? bold() : regular(); }
};

}  // namespace engine
