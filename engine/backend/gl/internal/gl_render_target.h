// The offscreen surface a frame is drawn into when it must be read back (screenshots) or
// multisampled, then copied to the window. Drawing offscreen keeps the frame readable after the
// swap.
#pragma once

#include "engine/backend/gl/gl_api.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changes; a sample count the driver
    // refuses falls back to none. False with `error` when no complete framebuffer can be made.
    [[nodiscard]] bool Resize(int width, int height, int samples, std::string& error);
    // Makes it the target of drawing.
    void Bind() const;
    // Copies the frame to `windowFramebuffer` in one blit, resolving multisampling on the way
    // where the driver can (otherwise through the single-sampled copy).
    void Present(GLuint windowFramebuffer);
    // RGBA rows of the last presented frame, bottom row first.
    std::vector<uint8_t> ReadPixels() const;

    int Width() const { return width; }
    int Height() const { return height; }
    int Samples() const { return samples; }

private:
    [[nodiscard]] bool Build(int samplesWanted, std::string& error);
    void Release();

    int width = 0;
    int height = 0;
    int samples = 0;
    GLuint drawFramebuffer = 0;  // multisampled when samples > 0
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
    GLuint resolveFramebuffer = 0;  // single-sampled copy, only with multisampling
    GLuint resolveColor = 0;
    // A resolve straight into the window needs formats that match; known after the first try.
    bool resolveIntoWindow = true;
    bool resolveChecked = false;
};

}  // namespace engine
