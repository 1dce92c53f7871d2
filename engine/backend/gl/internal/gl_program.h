// A linked GLSL program and its uniform locations.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

// The shading language the context speaks. Sources are written once in GLSL ES 3.00 and only
// their first line changes for a desktop core context, so what runs here runs on a phone.
enum class GlslDialect { Es300, Core330 };

class GlProgram {
public:
    // Null with `error` holding the compiler's log when a stage fails to compile or link.
    // `defines` is inserted after the version line ("#define DISSOLVE\n...").
    static std::unique_ptr<GlProgram> Create(GlslDialect dialect, std::string_view vertex,
                                             std::string_view fragment, const std::string& defines,
                                             std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program); }
    // -1 for a uniform the program does not have (or the compiler removed); setting it is a no-op.
    GLint Location(const char* name);

    void SetFloat(const char* name, float value) { glUniform1f(Location(name), value); }
    void SetInt(const char* name, int value) { glUniform1i(Location(name), value); }
    void SetVec2(const char* name, Vec2 v) { glUniform2f(Location(name), v.x, v.y); }
    void SetVec3(const char* name, Vec3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
    void SetVec4(const char* name, Vec4 v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
    void SetColor(const char* name, Color c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
    void SetMat4(const char* name, const Mat4& m) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.m); }

private:
    explicit GlProgram(GLuint program) : program(program) {}

    GLuint program = 0;
    std::unordered_map<std::string, GLint> locations;
};

}  // namespace engine
