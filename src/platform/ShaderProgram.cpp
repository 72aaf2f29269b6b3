/*
 * Compiles a vertex and a fragment shader, links them into a program and sends its float uniforms,
 * leaving out values already sent. A build reports the first stage that fails and replaces the
 * held program only once the new one has linked, so a failed build leaves the old one usable.
 * Setting a uniform compares it with the copy remembered for its location before any GL call.
 */
#include "platform/ShaderProgram.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Returns 0 on failure with the driver's message in `log`, and the failed shader is already
// deleted; on success the caller owns the shader.
GLuint compile(GLenum stage, std::string_view source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {kShaderVersion.data(), source.data()};
    // Explicit lengths let GL read both string views without a terminating zero.
    const GLint lengths[] = {static_cast<GLint>(kShaderVersion.size()), static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so that a driver with no message still yields a valid empty
    // string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log = text.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// An id of 0 means nothing was built, and then no GL call is made; otherwise the program's context
// must still be current.
ShaderProgram::~ShaderProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

bool ShaderProgram::build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                          std::string& error) {
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, log);
    if (vs == 0) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (fs == 0) {
        // The vertex shader has compiled by now and belongs to this function, so it would leak on
        // this early return.
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them when the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
        error = std::string(name) + " program: " + text.data();
        glDeleteProgram(program);
        return false;
    }
    if (id_ != 0) glDeleteProgram(id_);
    id_ = program;
    return true;
}

void ShaderProgram::set(GLint location, const float* values, int count) {
    // GL gives location -1 for a name that is no active uniform, such as one the compiler dropped
    // as unused.
    if (location < 0) return;
    constexpr GLint kRemembered = 64;
    // Bounds the memory spent on remembered values: location 5 grows the list to 6 entries, while
    // locations from 64 up are sent on each call.
    if (location < kRemembered) {
        const auto at = static_cast<std::size_t>(location);
        if (sent_.size() <= at) sent_.resize(at + 1);
        Sent& sent = sent_[at];
        // The count is compared too, so a fresh entry, with count 0, doesn't pass for a uniform
        // already set to zeros.
        if (sent.count == count && std::equal(values, values + count, sent.values.begin())) return;
        std::copy(values, values + count, sent.values.begin());
        sent.count = count;
    }
    switch (count) {
        case 1: glUniform1fv(location, 1, values); break;
        case 2: glUniform2fv(location, 1, values); break;
        case 3: glUniform3fv(location, 1, values); break;
        case 4: glUniform4fv(location, 1, values); break;
        // GL_FALSE means the 16 values are read column by column, the order glm stores them in.
        case 16: glUniformMatrix4fv(location, 1, GL_FALSE, values); break;
        default: break;
    }
}

}  // namespace platform
