#pragma once
#include <string>
#include <string_view>

#include "platform/Gl.h"

namespace platform {

// One linked GLSL program. Sources are written in the common subset of GLSL 3.30 and GLSL ES
// 3.00; the version line is put in front here.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False, with the compiler's message in `error`, when a stage does not compile or link.
    bool build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace platform
