#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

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
    // Sets a float uniform of 1 to 4 components, or a 4×4 matrix (16 values), of this program,
    // which must be in use. A program keeps its uniforms from frame to frame, so a value it
    // already holds is not sent again: every GL call costs a browser's page its main thread.
    void set(GLint location, const float* values, int count);

private:
    struct Sent {
        std::array<float, 16> values{};
        int count = 0;  // 0: nothing sent yet
    };
    GLuint id_ = 0;
    // By location; the few uniforms of a program have the first locations.
    std::vector<Sent> sent_;
};

}  // namespace platform
