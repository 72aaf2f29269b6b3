#pragma once
// The browser's WebGL 2, which is OpenGL ES 3.0: the renderer's calls are all there.
#include <GLES3/gl3.h>

#include <string_view>

namespace platform {
// Put in front of every shader's source.
inline constexpr std::string_view kShaderVersion = "#version 300 es\nprecision highp float;\n";
}  // namespace platform
