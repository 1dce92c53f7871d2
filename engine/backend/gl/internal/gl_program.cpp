/*
 * Turns a pair of GLSL sources into a linked program: Create puts a prelude for the dialect and
 * the caller's defines before both sources, compiles each stage and links them. A failure at any
 * step frees what was made so far and returns null with the GL log in `error`.
 */
#include "engine/backend/gl/internal/gl_program.h"

#include <vector>

namespace engine {

namespace {

// The version line must come first in a shader. GLSL ES gives fragment shaders no default float
// precision, so that dialect states one.
std::string Prelude(GlslDialect dialect) {
    if (dialect == GlslDialect::Es300)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length includes the terminating zero and is 0 when there is no log; one zeroed
    // character then still makes an empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error =
        std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Create(GlslDialect dialect, std::string_view vertex,
                                             std::string_view fragment, const std::string& defines,
                                             std::string& error) {
    std::string head = Prelude(dialect) + defines;
    GLuint vs = Compile(GL_VERTEX_SHADER, head + std::string(vertex), error);
    if (!vs) return nullptr;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + std::string(fragment), error);
    if (!fs) {
        // No program holds the vertex shader yet, so it has to be freed here.
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes with its program, so this serves the
    // failed link as well.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    glDeleteProgram(program);
}

}  // namespace engine
