/*
 * Builds a surfaceless EGL display and a GL ES 3.0 context once per process and gives later
 * callers the stored result. The helper stops at the first step that fails and names it in `why`;
 * the public method keeps flag and text in function statics, so a failure is remembered and not
 * tried again.
 */
#include "gl_test_context.h"

#include <epoxy/egl.h>

namespace engine::testing {

namespace {

bool Create(std::string& why) {
    if (!epoxy_has_egl()) {
        why = "no EGL";
        return false;
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        why = "no surfaceless EGL display";
        return false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        why = "no GL ES 3.0 context";
        return false;
    }
    return true;
}

}  // namespace

bool GlTestContext::MakeCurrent(std::string& why) {
    static std::string failure;
    // `failure` has to be declared first, because this initialiser fills it. On success it stays
    // empty and clears the caller's `why`.
    static const bool made = Create(failure);
    why = failure;
    return made;
}

}  // namespace engine::testing
