// A linked GLSL program. Uniform locations are looked up once, after linking, by whoever draws
// with the program; drawing then sets uniforms by location, without names or allocations.
#pragma once

#include "engine/backend/gl/gl_api.h"

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// The shading language the context speaks. Sources are written once in GLSL ES 3.00 and only
// their first line changes for a desktop core context, so what runs here runs on a phone.
enum class GlslDialect { Es300, Core330 };

class GlProgram {
public:
    // Null with `error` holding the compiler's log when a stage fails to compile or link.
    // `defines` is inserted after the version line ("#define ENABLE_DISSOLVE\n...").
    static std::unique_ptr<GlProgram> Create(GlslDialect dialect, std::string_view vertex,
                                             std::string_view fragment, const std::string& defines,
                                             std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program); }
    // -1 for a uniform the program does not have (or the compiler removed); setting -1 is a no-op.
    GLint Location(const char* name) const { return glGetUniformLocation(program, name); }

    // On the program in use.
    static void SetFloat(GLint location, float value) { glUniform1f(location, value); }
    static void SetInt(GLint location, int value) { glUniform1i(location, value); }
    static void SetVec2(GLint location, Vec2 v) { glUniform2f(location, v.x, v.y); }
    static void SetVec3(GLint location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
    static void SetVec4(GLint location, Vec4 v) { glUniform4f(location, v.x, v.y, v.z, v.w); }
    static void SetColor(GLint location, Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
    static void SetMat4(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m); }

private:
    explicit GlProgram(GLuint linked) : program(linked) {}

    GLuint program = 0;
};

}  // namespace engine
