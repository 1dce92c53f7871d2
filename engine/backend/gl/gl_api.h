// The GL entry points: libepoxy on the desktop, emscripten's WebGL 2 (OpenGL ES 3.0) in a browser.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// Desktop GL only (ES always honours gl_PointSize); named so the shared code compiles.
#ifndef GL_PROGRAM_POINT_SIZE
#define GL_PROGRAM_POINT_SIZE 0x8642
#endif
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// The context's version times ten (33 for 3.3) and whether it is desktop GL rather than ES.
inline int GlContextVersion() {
#ifdef __EMSCRIPTEN__
    return 30;
#else
    return epoxy_gl_version();
#endif
}

// WebGL 2 leaves out texture swizzles.
inline bool GlContextHasSwizzle() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

inline bool GlContextIsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace engine
