/*
 * Owns the offscreen framebuffer a frame is drawn into and moves its pixels on to the window or
 * into memory. Resize must succeed first; Bind then directs drawing here, and Present or
 * ReadPixels takes the result. With multisampling there is a second, single-sample framebuffer,
 * used to read pixels and to reach a window that refuses a direct resolve.
 */
#include "engine/backend/gl/internal/gl_render_target.h"

#include <algorithm>

namespace engine {

GlRenderTarget::~GlRenderTarget() {
    Release();
}

void GlRenderTarget::Release() {
    glDeleteFramebuffers(1, &drawFramebuffer);
    glDeleteFramebuffers(1, &resolveFramebuffer);
    GLuint buffers[] = {colorBuffer, depthBuffer, resolveColor};
    glDeleteRenderbuffers(3, buffers);
    // Zeroed names are ignored by the next Release, and a zero `drawFramebuffer` tells Resize that
    // nothing is built.
    drawFramebuffer = resolveFramebuffer = colorBuffer = depthBuffer = resolveColor = 0;
}

bool GlRenderTarget::Build(int samplesWanted, std::string& error) {
    Release();
    glGenFramebuffers(1, &drawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    // A sample count of 0 gives ordinary single-sample storage, so one path builds both kinds.
    // Colour and depth need the same count for the framebuffer to be complete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samplesWanted, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    // Depth only: nothing draws with a stencil, and a software renderer tests a plain depth value
    // faster than one it must mask out of a shared depth-stencil word.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samplesWanted, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        return false;
    }
    samples = samplesWanted;
    // A rebuilt target may differ in sample count, so Present has to try the direct resolve again.
    resolveChecked = false;
    if (samples == 0) return true;
    glGenFramebuffers(1, &resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
    glGenRenderbuffers(1, &resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the resolve framebuffer is incomplete";
        return false;
    }
    return true;
}

bool GlRenderTarget::Resize(int newWidth, int newHeight, int samplesWanted, std::string& error) {
    if (newWidth <= 0 || newHeight <= 0) {
        error = "the drawable has no area";
        return false;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samplesWanted = std::min(samplesWanted, static_cast<int>(maxSamples));
    // Compared after the clamp: a request for 8 samples where the limit is 4 matches a target
    // built with 4 and does not rebuild it.
    if (drawFramebuffer && newWidth == width && newHeight == height && samplesWanted == samples) return true;
    width = newWidth;
    height = newHeight;
    // Falls back to no multisampling when the wanted count cannot be built; the second Build first
    // releases the partial one. `error` counts only when the result is false, as the failed first
    // attempt may have left its text there.
    if (samplesWanted > 0 && Build(samplesWanted, error)) return true;
    return Build(0, error);
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    glViewport(0, 0, width, height);
}

namespace {
void Blit(GLuint from, GLuint to, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}
}  // namespace

void GlRenderTarget::Present(GLuint windowFramebuffer) {
    if (samples > 0 && !resolveChecked) {
        resolveChecked = true;
        // Drains older errors, so that the check after the blit reports on the blit alone.
        while (glGetError() != GL_NO_ERROR) {
        }
        Blit(drawFramebuffer, windowFramebuffer, width, height);
        // GL refuses some multisample resolves, for instance between different colour formats. The
        // answer is kept, so later frames go straight to the path that works without querying
        // errors.
        resolveIntoWindow = glGetError() == GL_NO_ERROR;
    } else if (samples == 0 || resolveIntoWindow) {
        Blit(drawFramebuffer, windowFramebuffer, width, height);
    }
    // Also runs in the very frame whose direct attempt failed, so that frame still reaches the
    // window.
    if (samples > 0 && !resolveIntoWindow) {
        Blit(drawFramebuffer, resolveFramebuffer, width, height);
        Blit(resolveFramebuffer, windowFramebuffer, width, height);
    }
    // Blit leaves the read and draw bindings on different framebuffers; this puts both on the
    // window's.
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
}

std::vector<uint8_t> GlRenderTarget::ReadPixels() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Multisampled pixels cannot be read; the target still holds the last frame, so resolve now.
    if (samples > 0) Blit(drawFramebuffer, resolveFramebuffer, width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, samples > 0 ? resolveFramebuffer : drawFramebuffer);
    // Keeps rows tightly packed, as the size of `pixels` assumes; an alignment of 8 would pad a
    // row of 3 pixels from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace engine
