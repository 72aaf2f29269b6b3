#pragma once
// OpenGL 3.3 core entry points, called directly (the desktop GL library exports them). The
// renderer keeps to what OpenGL ES 3.0 also has, so a browser build can share it.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <string_view>

namespace platform {
// Put in front of every shader's source.
inline constexpr std::string_view kShaderVersion = "#version 330 core\nprecision highp float;\n";
}  // namespace platform
