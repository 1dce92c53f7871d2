// Draws the frames the presentation model describes with OpenGL (ES 3.0 or desktop 3.3 core).
#pragma once

#include "engine/backend/gl/gl_api.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/gl/draw_batcher.h"
#include "engine/backend/gl/frame_stats.h"
#include "engine/core/math.h"

namespace engine {

class CanvasDrawList;
class GlMeshCache;
class GlProgram;
class GlRenderTarget;
class GlTextureCache;
class MeshPrograms;
class Material;
class RenderList;
class Texture;
struct CameraView;
struct GlState;
struct GpuSubMesh;
struct ShaderInfo;
struct MeshProgram;
struct PropertyUniform;

struct GlRendererSettings {
    static constexpr int AUTO_SAMPLES = -1;
    // Multisampling of the offscreen target; 0 for none. Automatic: none on a software
    // renderer, where 4x multisampling about doubles the cost of a frame, and 4x elsewhere.
    int samples = AUTO_SAMPLES;
    static constexpr size_t AUTO_FLUSH = 0;
    static constexpr size_t NEVER_FLUSH = SIZE_MAX;
    // Triangles drawn before the renderer hands them to the driver, and at the end of every view.
    // Automatic: 10,000 on a software renderer, whose rasteriser threads then fill what was handed
    // over while the main thread shades the vertices of what follows (the swap alone would leave
    // them idle until all of the frame is set up); never elsewhere.
    size_t flushTriangles = AUTO_FLUSH;
};

bool IsSoftwareRenderer(const std::string& rendererName);
// The automatic sample count and flush size for a GL_RENDERER string.
int DefaultSamplesFor(const std::string& rendererName);
size_t DefaultFlushTrianglesFor(const std::string& rendererName);

// Where a frame is drawn. Window: straight into the window's framebuffer when nothing needs the
// offscreen target (no multisampling), which saves a full-screen copy per frame; through the
// target and one copy otherwise. Offscreen: into the target only, to be read back.
enum class FrameDestination { Offscreen, Window };

// Frame verbs in pairs: BeginFrame, then DrawView per camera and DrawCanvas, then EndFrame.
// Every call needs the GL context the renderer was created in to be current.
class GlRenderer {
public:
    // Null with `error` when the context lacks what the renderer needs or a program fails.
    static std::unique_ptr<GlRenderer> Create(const GlRendererSettings& settings, std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL ES 3.2 Mesa 22.3.6".
    std::string DeviceName() const;
    bool IsEs() const { return es; }

    // Starts a frame of `width` x `height` pixels; `windowFramebuffer` (0 is the window) is
    // where a frame for the window goes.
    [[nodiscard]] bool BeginFrame(int width, int height, std::string& error,
                                  FrameDestination destination = FrameDestination::Offscreen,
                                  GLuint windowFramebuffer = 0);
    // `covering`: the canvas that goes over this frame; what it covers opaque is not shaded.
    void DrawView(const RenderList& list, const CanvasDrawList* covering = nullptr);
    // Canvas geometry over the views, in list order.
    void DrawCanvas(const CanvasDrawList& canvas);
    // Ends the frame; one for the window drawn through the offscreen target is copied there.
    void EndFrame();

    // The last finished frame, RGBA, bottom row first; false before the first frame and after
    // one drawn straight into the window, which the swap takes away.
    [[nodiscard]] bool ReadLastFrame(int& width, int& height, std::vector<uint8_t>& rgba) const;

    // What the last finished frame cost; the current one while it is being drawn.
    const FrameStats& LastFrameStats() const { return lastStats; }
    // Glyph pages and textures for canvas text.
    GlTextureCache& Textures() { return *textures; }

private:
    GlRenderer();

    void Clear(const RenderList& list);
    void DrawSky(const RenderList& list);
    void HideCovered(const CanvasDrawList& canvas);
    void DrawElements(GLenum mode, GLsizei count, size_t byteOffset, uint32_t instances);
    void DrawPointCells(const DrawBatch& batch, const GpuSubMesh& sub, const ShaderInfo& shader,
                        const RenderList& list);
    void DrawSkyOnce(const RenderList& list, bool& drawn);
    // Hands what was drawn since the last flush to the driver, when flushing early is on.
    void Flush();
    void SetViewUniforms(MeshProgram& program, const RenderList& list);
    void Draw(const DrawBatch& batch, const RenderList& list);
    void UseProgram(const GlProgram& program);
    void ApplyMaterial(const MeshProgram& program, const DrawBatch& batch, const RenderList& list);
    void ApplyTexture(const PropertyUniform& uniform, const Material& material, const Texture* mainOverride);
    void BindTexture(GLuint unit, const Texture* texture, const std::string& fallback);
    void PointInstances(uint32_t firstInstance);
    bool WindowHasDepth(GLuint windowFramebuffer);

    bool es = false;
    bool frameOpen = false;
    bool hasFrame = false;
    bool toWindow = false;  // this frame ends up in the window
    bool direct = false;    // ... and is drawn straight into it
    GLuint window = 0;
    int windowDepthBits = -1;  // of the window's framebuffer, looked up once
    int frameWidth = 0;
    int frameHeight = 0;
    uint64_t frame = 0;
    GlRendererSettings settings;
    std::unique_ptr<GlRenderTarget> target;
    std::unique_ptr<GlMeshCache> meshes;
    std::unique_ptr<GlTextureCache> textures;
    std::unique_ptr<MeshPrograms> programs;
    std::unique_ptr<GlProgram> sky;
    std::unique_ptr<GlProgram> canvasProgram;
    std::unique_ptr<GlState> state;
    DrawBatcher batcher;
    GLuint emptyVao = 0;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;
    GLuint canvasVao = 0;
    GLuint canvasVertices = 0;
    GLuint canvasIndices = 0;
    const GlProgram* currentProgram = nullptr;
    uint64_t viewSerial = 0;  // counts DrawView calls: mesh programs take a view's uniforms once
    GLint skyInverseViewProjection = -1;
    GLint skyColor = -1;
    GLint skyHorizonColor = -1;
    GLint canvasMatrix = -1;
    FrameStats stats;
    size_t flushedTriangles = 0;  // of stats.triangles, at the last flush
    FrameStats lastStats;
};

}  // namespace engine
