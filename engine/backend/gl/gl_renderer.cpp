/*
 * Draws render lists and canvas lists with OpenGL, either into an offscreen target or straight
 * into the window's framebuffer. Create compiles the programs and makes the buffers; a frame is
 * then BeginFrame, DrawView and DrawCanvas calls, and EndFrame, and draws outside an open frame do
 * nothing. DrawView batches its list, fills one shared instance buffer and draws the opaque
 * batches, the sky and the transparent batches in that order. The current program and a serial
 * number for the view are remembered so that successive batches skip repeated binds and view
 * uniforms.
 */
#include "engine/backend/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/backend/gl/canvas_draw_list.h"
#include "engine/backend/gl/internal/gl_mesh_cache.h"
#include "engine/backend/gl/internal/gl_program.h"
#include "engine/backend/gl/internal/gl_render_target.h"
#include "engine/backend/gl/internal/gl_state.h"
#include "engine/backend/gl/internal/gl_texture_cache.h"
#include "engine/backend/gl/internal/mesh_programs.h"
#include "engine/backend/gl/internal/shader_sources.h"
#include "engine/backend/gl/internal/vertex_layout.h"
#include "engine/core/allocation_counter.h"
#include "engine/render/frustum.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_list.h"
#include "engine/render/shader_library.h"
#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

namespace {

// GPU copies not drawn for this long are freed: ids of freed meshes and textures never return.
constexpr uint64_t CACHE_LIFETIME_FRAMES = 300;

Vec3 Rgb(Color c, float scale = 1.0f) {
    return {c.r * scale, c.g * scale, c.b * scale};
}

// The fog's share at a distance d is d * x + y (clamped), none at all for an empty range.
Vec2 FogFactor(const RenderSettings& s) {
    // The early return also keeps the division below from dividing by zero. With fog from 20 to
    // 120 the result is {0.01, -0.2}, so a distance of 70 gives a share of 0.5.
    if (s.fogEnd <= s.fogStart) return {0, 0};
    float scale = 1.0f / (s.fogEnd - s.fogStart);
    return {scale, -s.fogStart * scale};
}

// Measured on llvmpipe at two threads on a meadow level: from 10,000 to 20,000 triangles a
// flush keep its rasterisers busy; a flush after every draw gains less.
constexpr size_t SOFTWARE_FLUSH_TRIANGLES = 10000;

// The first directional light in the list wins and the others have no effect. Null means there is
// none, which SetViewUniforms turns into a black light.
const LightData* MainLight(const RenderList& list) {
    for (const LightData& l : list.lights)
        if (l.type == LightType::Directional) return &l;
    return nullptr;
}

// The value the material sets, else the shader's default.
template <class Map, class T>
T ValueOr(const Map& values, const std::string& name, const T& fallback) {
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}

const ShaderInfo& ShaderOf(const Material& m) {
    // The library has to hold the default shader, since the lookup's result is dereferenced at
    // once.
    const ShaderInfo* shader = m.Shader();
    // Unknown shaders draw as the default one, so a misnamed one still shows lit.
    return shader ? *shader : *ShaderLibrary::Find(ShaderLibrary::DEFAULT_SHADER);
}

std::unique_ptr<GlProgram> Build(GlslDialect dialect, const char* vs, const char* fs, std::string& error) {
    return GlProgram::Create(dialect, vs, fs, "", error);
}

}  // namespace

// Looks for the names anywhere in the string, because drivers add details such as versions around
// them. The match is case-sensitive.
bool IsSoftwareRenderer(const std::string& rendererName) {
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software Rasterizer"})
        if (rendererName.find(software) != std::string::npos) return true;
    return false;
}

// Zero samples on a software renderer also lets BeginFrame draw straight into the window and skip
// the copy at the end.
int DefaultSamplesFor(const std::string& rendererName) {
    return IsSoftwareRenderer(rendererName) ? 0 : 4;
}

size_t DefaultFlushTrianglesFor(const std::string& rendererName) {
    return IsSoftwareRenderer(rendererName) ? SOFTWARE_FLUSH_TRIANGLES : GlRendererSettings::NEVER_FLUSH;
}

GlRenderer::GlRenderer() = default;

// The context that owns these names must still be current. GL skips zeros in both kinds of call.
GlRenderer::~GlRenderer() {
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &canvasVao);
    GLuint buffers[] = {instanceBuffer, canvasVertices, canvasIndices};
    glDeleteBuffers(3, buffers);
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererSettings& settings, std::string& error) {
    int version = GlContextVersion();
    bool es = !GlContextIsDesktop();
    // Versions are compared times ten, so 33 is 3.3. The two minimums match the two shader
    // dialects chosen below.
    if ((es && version < 30) || (!es && version < 33)) {
        error = "OpenGL ES 3.0 or OpenGL 3.3 is needed; the context offers " + std::to_string(version / 10) +
                "." + std::to_string(version % 10);
        return nullptr;
    }
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->es = es;
    r->settings = settings;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // The automatic settings are replaced by real numbers here, so the drawing code never meets
    // the placeholders. A null renderer name becomes an empty string, which counts as hardware and
    // gets 4 samples.
    if (settings.samples == GlRendererSettings::AUTO_SAMPLES)
        r->settings.samples = DefaultSamplesFor(name ? name : "");
    if (settings.flushTriangles == GlRendererSettings::AUTO_FLUSH)
        r->settings.flushTriangles = DefaultFlushTrianglesFor(name ? name : "");
    GlslDialect dialect = es ? GlslDialect::Es300 : GlslDialect::Core330;
    r->programs = std::make_unique<MeshPrograms>(dialect);
    if (!r->programs->CompileAll(error)) return nullptr;
    r->sky = Build(dialect, shader_sources::SKY_VERTEX, shader_sources::SKY_FRAGMENT, error);
    if (!r->sky) return nullptr;
    r->skyInverseViewProjection = r->sky->Location("uInverseViewProjection");
    r->skyColor = r->sky->Location("uSkyColor");
    r->skyHorizonColor = r->sky->Location("uHorizonColor");
    r->canvasProgram = Build(dialect, shader_sources::CANVAS_VERTEX, shader_sources::CANVAS_FRAGMENT, error);
    if (!r->canvasProgram) return nullptr;
    r->canvasMatrix = r->canvasProgram->Location("uMatrix");
    r->canvasProgram->Use();
    // A sampler's unit is stored in the program, so setting it once is enough, but the program
    // must be in use at that moment. Canvas drawing therefore has to bind its textures to unit 0.
    GlProgram::SetInt(r->canvasProgram->Location("uTexture"), 0);
    r->target = std::make_unique<GlRenderTarget>();
    r->meshes = std::make_unique<GlMeshCache>();
    r->textures = std::make_unique<GlTextureCache>();
    r->state = std::make_unique<GlState>();
    glGenVertexArrays(1, &r->emptyVao);
    glGenBuffers(1, &r->instanceBuffer);
    glGenVertexArrays(1, &r->canvasVao);
    glGenBuffers(1, &r->canvasVertices);
    glGenBuffers(1, &r->canvasIndices);
    // The vertex array records the index buffer binding and, for each attribute, the vertex buffer
    // bound when it is described. Both buffers must be bound in between, and DrawCanvas relies on
    // this when it fills the indices without binding their buffer.
    glBindVertexArray(r->canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, r->canvasVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->canvasIndices);
    DescribeAttributes({{0, 3, GL_FLOAT, GL_FALSE, offsetof(CanvasVertex, position)},
                        {1, 2, GL_FLOAT, GL_FALSE, offsetof(CanvasVertex, uv)},
                        {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(CanvasVertex, color)}},
                       sizeof(CanvasVertex));
    // Unbound so that a later index buffer binding cannot change what the canvas array has
    // recorded.
    glBindVertexArray(0);
    // Desktop contexts size points only when asked to; ES always takes gl_PointSize.
    if (!es) glEnable(GL_PROGRAM_POINT_SIZE);
    return r;
}

std::string GlRenderer::DeviceName() const {
    auto text = [](GLenum name) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

// Drawn straight into, the window's framebuffer needs a depth buffer of its own.
bool GlRenderer::WindowHasDepth(GLuint windowFramebuffer) {
    // Reuses the earlier answer while the framebuffer is the one recorded by the last BeginFrame,
    // which saves a driver query per frame. A negative bit count means that nothing has been asked
    // yet.
    if (windowDepthBits >= 0 && windowFramebuffer == window) return windowDepthBits > 0;
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
    // GL names the depth buffer differently on the default framebuffer and on a framebuffer
    // object, and rejects the wrong name.
    GLenum attachment = windowFramebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    GLint bits = 0;
    // Asking for the depth size of an absent attachment is a GL error, so the count stays at 0 in
    // that case.
    if (type != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                              GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    windowDepthBits = bits;
    return bits > 0;
}

bool GlRenderer::BeginFrame(int width, int height, std::string& error, FrameDestination destination,
                            GLuint windowFramebuffer) {
    // A failure here or in the resize below returns before the frame is opened, so draws that
    // follow without an open frame are ignored.
    if (width <= 0 || height <= 0) {
        error = "the drawable has no area";
        return false;
    }
    toWindow = destination == FrameDestination::Window;
    // Direct drawing needs a window destination, no multisampling and a depth buffer; otherwise
    // the frame goes through the offscreen target. This must run before the framebuffer is
    // recorded on the next line, because WindowHasDepth compares against the previous one.
    direct = toWindow && settings.samples == 0 && WindowHasDepth(windowFramebuffer);
    window = windowFramebuffer;
    if (!direct && !target->Resize(width, height, settings.samples, error)) return false;
    frameWidth = width;
    frameHeight = height;
    ++frame;
    frameOpen = true;
    // The triangle count and the flush mark restart together, as DrawView subtracts one from the
    // other without a sign.
    stats = {};
    flushedTriangles = 0;
    // Other code may have changed GL state since the last frame, so neither the remembered state
    // nor the remembered program can be relied on.
    state->Forget();
    currentProgram = nullptr;
    if (direct) {
        glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer);
        glViewport(0, 0, width, height);
    } else {
        target->Bind();
    }
    // Clearing obeys the scissor box and the depth mask. A canvas drawn last in the previous frame
    // leaves depth writes off, and without this reset the depth buffer would keep its old
    // contents.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Front faces wind clockwise seen from the front (see Mesh).
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    return true;
}

void GlRenderer::Clear(const RenderList& list) {
    const CameraView& v = list.camera;
    // A viewport does not limit a clear, so the scissor box is what keeps this camera from wiping
    // the others' parts of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(v.pixelRect.x), static_cast<GLint>(v.pixelRect.y),
              static_cast<GLsizei>(v.pixelRect.z), static_cast<GLsizei>(v.pixelRect.w));
    // The sky and transparent draws of an earlier view leave depth writes off, which would turn
    // the depth clears below into no-ops.
    state->DepthWrite(true);
    switch (v.clearFlags) {
        case CameraClearFlags::SolidColor:
            glClearColor(v.backgroundColor.r, v.backgroundColor.g, v.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Skybox:
            // The sky itself comes after the opaque draws (DrawSkyOnce).
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);
}

// Shades only the pixels the opaque pass left at the far plane, instead of the whole view
// before the ground covers most of it: on a software renderer that is a large share of a frame.
void GlRenderer::DrawSky(const RenderList& list) {
    UseProgram(*sky);
    GlProgram::SetMat4(skyInverseViewProjection, list.camera.viewProjection.Inverse());
    GlProgram::SetColor(skyColor, list.settings.skyColor);
    GlProgram::SetColor(skyHorizonColor, list.settings.horizonColor);
    // The sky is tested against the scene but writes no depth, so transparent draws that follow
    // are still tested against the opaque geometry alone.
    state->DepthTest(true);
    state->DepthWrite(false);
    state->Blend(BlendMode::Opaque);
    state->Cull(false);
    // The cleared depth is the far plane itself, so a sky lying exactly there passes only if equal
    // depths do. The function goes back to GL_LESS after the draw because the other draws expect
    // it.
    glDepthFunc(GL_LEQUAL);
    // A core profile context needs some vertex array bound to draw at all. This one describes no
    // attributes, so no buffer feeds the three vertices.
    glBindVertexArray(emptyVao);
    {
        DriverCall draw;
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glDepthFunc(GL_LESS);
    ++stats.drawCalls;
    ++stats.triangles;
}

// Called before each transparent batch and once more after the loop; the flag makes sure that only
// the first call draws. Views with another clear flag never get a sky.
void GlRenderer::DrawSkyOnce(const RenderList& list, bool& drawn) {
    if (drawn || list.camera.clearFlags != CameraClearFlags::Skybox) return;
    drawn = true;
    DrawSky(list);
}

void GlRenderer::SetViewUniforms(MeshProgram& program, const RenderList& list) {
    // Marks the program as up to date for this view, so Draw calls this once per program and view.
    // The program must already be in use, since uniforms go to the current one.
    program.viewSerial = viewSerial;
    const CameraView& v = list.camera;
    GlProgram::SetMat4(program.Location(MeshUniform::ViewProjection), v.viewProjection);
    GlProgram::SetVec3(program.Location(MeshUniform::CameraPosition), v.position);
    GlProgram::SetVec2(program.Location(MeshUniform::FogFactor), FogFactor(list.settings));
    // Half the view's height in pixels times the projection's vertical scale: the pixels that one
    // unit covers at distance 1 in a perspective view. With 600 pixels and a 90 degree field of
    // view that is 600 * 1 * 0.5 = 300.
    GlProgram::SetFloat(program.Location(MeshUniform::PointScale),
                        v.pixelRect.w * v.projection.At(1, 1) * 0.5f);
    GlProgram::SetVec2(program.Location(MeshUniform::PointProjection),
                       {v.projection.At(0, 0), v.projection.At(1, 1)});
    GlProgram::SetVec3(program.Location(MeshUniform::Ambient), Rgb(list.settings.ambientColor));
    // Without a directional light the direction is straight up, so there is still a length to
    // normalise, and the black colour removes its contribution.
    const LightData* light = MainLight(list);
    // Shaders take the direction toward the light.
    Vec3 toLight =
        light ? Vec3{-light->direction.x, -light->direction.y, -light->direction.z} : Vec3{0, 1, 0};
    GlProgram::SetVec3(program.Location(MeshUniform::LightDirection), toLight.Normalized());
    GlProgram::SetVec3(program.Location(MeshUniform::LightColor),
                       light ? Rgb(light->color, light->intensity) : Vec3{});
    GlProgram::SetFloat(program.Location(MeshUniform::Time), list.time);
}

void GlRenderer::UseProgram(const GlProgram& program) {
    // Programs are compared by address. Binding one elsewhere without going through here would
    // leave this record wrong.
    if (&program == currentProgram) return;
    program.Use();
    currentProgram = &program;
}

// A null texture selects the built-in one of the given name. Passing the frame number to the cache
// marks the texture as used now, which matters for the pruning in EndFrame.
void GlRenderer::BindTexture(GLuint unit, const Texture* texture, const std::string& fallback) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture ? textures->Get(*texture, frame) : textures->BuiltIn(fallback));
}

void GlRenderer::ApplyTexture(const PropertyUniform& uniform, const Material& m,
                              const Texture* mainOverride) {
    const ShaderProperty& p = *uniform.property;
    auto it = m.Textures().find(p.name);
    const TextureSlot* slot = it == m.Textures().end() ? nullptr : &it->second;
    const Texture* texture = slot ? slot->texture.get() : nullptr;
    // Only unit 0, the main texture, can be overridden by the batch; the other slots keep the
    // material's own.
    if (p.textureUnit == 0 && mainOverride) texture = mainOverride;
    // A negative location means the program has no such sampler, so the texture is neither fetched
    // nor bound.
    if (uniform.location >= 0) BindTexture(static_cast<GLuint>(p.textureUnit), texture, p.textureDefault);
    // A slot the material does not set gets scale 1 and offset 0, which leaves the coordinates
    // unchanged. An overriding texture still uses the scale and offset of the material's slot.
    Vec4 scaleOffset =
        slot ? Vec4{slot->scale.x, slot->scale.y, slot->offset.x, slot->offset.y} : Vec4{1, 1, 0, 0};
    GlProgram::SetVec4(uniform.scaleOffset, scaleOffset);
}

// One pass over the properties the program reads; the shader's table says where each one goes.
void GlRenderer::ApplyMaterial(const MeshProgram& program, const DrawBatch& batch, const RenderList& list) {
    const Material& m = *batch.material;
    // Additive light fades to nothing in the fog rather than to the horizon colour.
    Color fog = m.Blend() == BlendMode::Additive ? Color::Black() : list.settings.horizonColor;
    GlProgram::SetColor(program.Location(MeshUniform::FogColor), fog);
    // Properties the material leaves unset are written with their defaults too. Uniforms keep
    // their values in the program, so a skipped one would show the previous material's value.
    for (const PropertyUniform& u : program.properties) {
        const ShaderProperty& p = *u.property;
        switch (p.type) {
            case ShaderPropertyType::Float:
                GlProgram::SetFloat(u.location, ValueOr(m.Floats(), p.name, p.floatDefault));
                break;
            case ShaderPropertyType::Color:
                GlProgram::SetColor(u.location, ValueOr(m.Colors(), p.name, p.colorDefault));
                break;
            case ShaderPropertyType::Vector:
                GlProgram::SetVec4(u.location, ValueOr(m.Vectors(), p.name, p.vectorDefault));
                break;
            case ShaderPropertyType::Texture:
                ApplyTexture(u, m, batch.mainTexture);
                break;
        }
    }
}

// The start of the batch goes into the attribute offsets because GL 3.3 and ES 3.0 have no base
// instance for draws. A batch starting at instance 10 reads from byte 10 * sizeof(InstanceData).
// The mesh's vertex array must be bound first, since it records these pointers.
void GlRenderer::PointInstances(uint32_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr GLuint first = GlMeshCache::INSTANCE_FIRST_ATTRIBUTE;
    constexpr size_t column = 4 * sizeof(float);
    const size_t model = offsetof(InstanceData, model);
    // An attribute holds at most four floats, so the matrix takes four consecutive ones, one per
    // column, and the tint follows.
    DescribeAttributes({{first, 4, GL_FLOAT, GL_FALSE, model},
                        {first + 1, 4, GL_FLOAT, GL_FALSE, model + column},
                        {first + 2, 4, GL_FLOAT, GL_FALSE, model + 2 * column},
                        {first + 3, 4, GL_FLOAT, GL_FALSE, model + 3 * column},
                        {first + 4, 4, GL_FLOAT, GL_FALSE, offsetof(InstanceData, tint)}},
                       sizeof(InstanceData), static_cast<size_t>(firstInstance) * sizeof(InstanceData));
}

void GlRenderer::Draw(const DrawBatch& batch, const RenderList& list) {
    // A renderer may name a sub-mesh its mesh does not have; such a batch draws nothing, although
    // its instances were already uploaded.
    if (batch.subMesh < 0 || batch.subMesh >= batch.mesh->SubMeshCount()) return;
    const Material& m = *batch.material;
    const ShaderInfo& shader = ShaderOf(m);
    const bool points = batch.mesh->GetTopology(batch.subMesh) == MeshTopology::Points;
    bool uploaded = false;
    // Points whose shader gives them corners use a separately shaped copy of the mesh; everything
    // else uses the plain one. The cache reports through the flag whether it had to send data to
    // the GPU.
    GpuMesh& gpu = points && shader.pointCorners > 0 ? meshes->GetShaped(*batch.mesh, shader, frame, uploaded)
                                                     : meshes->Get(*batch.mesh, frame, uploaded);
    if (uploaded) ++stats.uploads;
    const GpuSubMesh& sub = gpu.subMeshes[static_cast<size_t>(batch.subMesh)];
    if (sub.count == 0) return;
    MeshProgram* program =
        programs->Get(shader, MeshPrograms::VariantFor(shader, m, points, batch.mainTexture != nullptr));
    if (!program) return;
    UseProgram(*program->program);
    // True the first time a program is used in a view. Later batches with the same program find
    // its view uniforms still set.
    if (program->viewSerial != viewSerial) SetViewUniforms(*program, list);
    ApplyMaterial(*program, batch, list);
    state->Blend(m.Blend());
    state->DepthTest(true);
    // Depth is written only in the opaque pass and only by materials that do not blend, so blended
    // surfaces never hide what is drawn after them.
    state->DepthWrite(!batch.transparent && m.Blend() == BlendMode::Opaque);
    // Only triangles have a back face, and either the shader or the material can ask for both
    // sides.
    state->Cull(!shader.twoSided && !m.DoubleSided() && sub.mode == GL_TRIANGLES);
    glBindVertexArray(gpu.vao);
    PointInstances(batch.firstInstance);
    // Counted before the slices are culled, so instances whose slices are all out of sight are
    // included.
    stats.instances += batch.instanceCount;
    if (!sub.cells.empty()) {
        DrawPointCells(batch, sub, shader, list);
        return;
    }
    DrawElements(sub.mode, sub.count, sub.byteOffset, batch.instanceCount);
}

void GlRenderer::DrawElements(GLenum mode, GLsizei count, size_t byteOffset, uint32_t instances) {
    {
        DriverCall draw;
        // With an index buffer in the vertex array, the pointer argument is a byte offset into
        // that buffer.
        glDrawElementsInstanced(mode, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(byteOffset),
                                static_cast<GLsizei>(instances));
    }
    ++stats.drawCalls;
    // 36 indices and 10 instances count as 120 triangles. Lines and points add none, so they do
    // not bring the next flush closer either.
    if (mode == GL_TRIANGLES) stats.triangles += static_cast<size_t>(count / 3) * instances;
}

// A meadow's tufts are one mesh over the whole level, most of them behind the camera or past the
// fog; each slice no instance can show is left out before its corners are shaded, and the slices
// that are seen, next to each other in the index buffer, go in as few calls as they allow.
void GlRenderer::DrawPointCells(const DrawBatch& batch, const GpuSubMesh& sub, const ShaderInfo& shader,
                                const RenderList& list) {
    const Frustum frustum(list.camera.viewProjection);
    // Reads the value as ApplyMaterial does, the material's own or else the shader's default, so
    // culling and shading agree on the size. A shader without such a property gets 0.
    const ShaderProperty* reachProperty = shader.Find(shader.pointReach, ShaderPropertyType::Float);
    const float reach =
        reachProperty ? ValueOr(batch.material->Floats(), reachProperty->name, reachProperty->floatDefault)
                      : 0.0f;
    // One call draws the same index range for all instances, so a slice can be dropped only when
    // every instance of it is outside the view.
    auto seen = [&](const GpuPointCell& cell) {
        for (uint32_t i = 0; i < batch.instanceCount; ++i) {
            Mat4 model;
            std::copy(std::begin(batcher.Instances()[batch.firstInstance + i].model),
                      std::end(batcher.Instances()[batch.firstInstance + i].model), model.m);
            Bounds world = cell.bounds.Transformed(model);
            // The shape stands on its point and leans in the wind: twice its size around is room enough.
            world.Expand(4.0f * std::fabs(reach));
            if (!frustum.Excludes(world)) return true;
        }
        return false;
    };
    // Joins neighbouring visible slices into one run. With slices of 30 indices each, seen, seen,
    // hidden, seen gives one call for 60 indices from the first slice and one for 30 from the
    // fourth. This needs the slices in index buffer order without gaps.
    size_t runStart = 0;
    GLsizei runCount = 0;
    for (const GpuPointCell& cell : sub.cells) {
        if (cell.count > 0 && seen(cell)) {
            if (runCount == 0) runStart = cell.byteOffset;
            runCount += cell.count;
            continue;
        }
        if (runCount > 0) DrawElements(sub.mode, runCount, runStart, batch.instanceCount);
        runCount = 0;
    }
    // A run that reaches the last slice has no hidden one after it to end it, so it is drawn here.
    if (runCount > 0) DrawElements(sub.mode, runCount, runStart, batch.instanceCount);
}

// The pixels an opaque part of the canvas paints over later are put nearer than anything, in the
// canvas's own triangles, so every draw of the view fails the depth test there instead of being
// shaded for nothing (a panel over the scene is a large share of the screen).
void GlRenderer::HideCovered(const CanvasDrawList& canvas) {
    const std::vector<CanvasVertex>& covered = canvas.Covered();
    if (covered.empty()) return;
    glViewport(0, 0, frameWidth, frameHeight);
    UseProgram(*canvasProgram);
    Mat4 toNear = CanvasDrawList::PixelSpace(frameWidth, frameHeight);
    // Replaces the row that yields clip depth, so every point gets -1 whatever its own depth. With
    // a w of 1 that is the near plane, and under GL_LESS nothing can come in front of it.
    for (int column = 0; column < 4; ++column) toNear.At(2, column) = column == 3 ? -1.0f : 0.0f;
    GlProgram::SetMat4(canvasMatrix, toNear);
    state->DepthTest(true);
    state->DepthWrite(true);
    state->Cull(false);
    state->Blend(BlendMode::Opaque);
    // Only depth may change here. The mask is restored at the end, since otherwise later draws and
    // colour clears would have no visible effect.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glBindVertexArray(canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVertices);
    // Borrows the canvas's vertex buffer, which is possible because DrawCanvas refills it before
    // drawing.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(covered.size() * sizeof(CanvasVertex)),
                 covered.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures->BuiltIn("white"));
    // Each quad is four consecutive vertices; a remainder of fewer than four is ignored.
    for (size_t first = 0; first + 4 <= covered.size(); first += 4) {
        DriverCall draw;
        // The fan's triangles are the canvas quad's own, so the same pixels are hidden.
        glDrawArrays(GL_TRIANGLE_FAN, static_cast<GLint>(first), 4);
        ++stats.drawCalls;
        stats.triangles += 2;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlRenderer::DrawView(const RenderList& list, const CanvasDrawList* covering) {
    if (!frameOpen) return;
    // The clear must come before the covered areas are written, as it would erase their depth. The
    // viewport is set after both because HideCovered switches it to the whole frame.
    Clear(list);
    if (covering) HideCovered(*covering);
    const Vec4& r = list.camera.pixelRect;
    glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z),
               static_cast<GLsizei>(r.w));
    batcher.Build(list);
    const auto& instances = batcher.Instances();
    // Grows at least twofold and never shrinks: a capacity of 100 becomes 200 for 120 instances
    // but 300 for 300.
    if (instances.size() > instanceCapacity)
        instanceCapacity = std::max(instances.size(), instanceCapacity * 2);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(InstanceData)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                    instances.data());
    // A new number makes every program's stored serial stale, so each sets its view uniforms again
    // on its first use.
    ++viewSerial;
    bool skyDrawn = false;
    for (const DrawBatch& batch : batcher.Batches()) {
        // The batcher puts opaque batches first, so the sky lands between the two groups and
        // transparent surfaces blend over it.
        if (batch.transparent) DrawSkyOnce(list, skyDrawn);
        Draw(batch, list);
        if (stats.triangles - flushedTriangles >= settings.flushTriangles) Flush();
    }
    // Covers views without transparent batches, where the loop never reached the sky.
    DrawSkyOnce(list, skyDrawn);
    Flush();
    glBindVertexArray(0);
}

void GlRenderer::Flush() {
    // Does nothing when flushing is off or when no triangles were added since the last flush. The
    // loop in DrawView may have flushed just before the final call.
    if (settings.flushTriangles == GlRendererSettings::NEVER_FLUSH || stats.triangles == flushedTriangles)
        return;
    DriverCall flush;
    glFlush();
    flushedTriangles = stats.triangles;
}

// Draws the canvas runs in list order with alpha blending, so later runs paint over earlier ones.
// It takes the whole frame as its viewport unless a run's space names its own.
void GlRenderer::DrawCanvas(const CanvasDrawList& canvas) {
    if (!frameOpen || canvas.Empty()) return;
    glViewport(0, 0, frameWidth, frameHeight);
    UseProgram(*canvasProgram);
    state->DepthTest(false);
    state->DepthWrite(false);
    state->Cull(false);
    state->Blend(BlendMode::Alpha);
    glBindVertexArray(canvasVao);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.Vertices().size() * sizeof(CanvasVertex)),
                 canvas.Vertices().data(), GL_STREAM_DRAW);
    // No bind is needed, because the index buffer belongs to the vertex array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.Indices().size() * sizeof(uint32_t)),
                 canvas.Indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    // No valid space has this index, so the first run always sets the matrix, depth test and
    // viewport.
    int space = -1;
    for (const CanvasRun& run : canvas.Runs()) {
        if (run.space != space) {
            space = run.space;
            const CanvasSpace& where = canvas.Spaces().at(static_cast<size_t>(space));
            GlProgram::SetMat4(canvasMatrix, where.toClip);
            // Depth-tested spaces can be hidden by what the views drew, as depth is not cleared
            // before the canvas.
            state->DepthTest(where.depthTested);
            const Vec4& v = where.viewport;
            // A viewport without width stands for the whole frame. It has to be set again
            // explicitly, since the previous space may have narrowed it.
            if (v.z > 0) {
                glViewport(static_cast<GLint>(v.x), static_cast<GLint>(v.y), static_cast<GLsizei>(v.z),
                           static_cast<GLsizei>(v.w));
            } else {
                glViewport(0, 0, frameWidth, frameHeight);
            }
        }
        const CanvasTexture& t = run.texture;
        // White is the fallback, a texture replaces it, and a valid atlas page replaces both. An
        // atlas page out of range leaves the earlier choice in place.
        GLuint name = textures->BuiltIn("white");
        if (t.texture) name = textures->Get(*t.texture, frame);
        if (t.atlas && t.page >= 0 && t.page < t.atlas->PageCount()) {
            // The atlas's address keys its pages: atlases live as long as the fonts that fill them.
            uint64_t key = (reinterpret_cast<uintptr_t>(t.atlas) << 8) ^ static_cast<uint64_t>(t.page);
            // The page number sits in the key's low 8 bits, below the shifted address, so pages 0
            // to 255 of one atlas get different keys.
            name = textures->GetCoverage(key, t.atlas->Page(t.page), frame);
        }
        glBindTexture(GL_TEXTURE_2D, name);
        // A clip without width means unclipped, so the scissor test must be switched off in case
        // the previous run left it on.
        if (run.clip.width > 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(run.clip.x, run.clip.y, run.clip.width, run.clip.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        DriverCall draw;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(run.firstIndex) * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += run.indexCount / 3;
    }
    // Left on, the last run's clip would also cut off whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    // Each quad is two triangles, which makes six indices.
    stats.canvasQuads += canvas.Indices().size() / 6;
}

void GlRenderer::EndFrame() {
    if (!frameOpen) return;
    frameOpen = false;
    // A direct frame is already in the window's framebuffer, and an offscreen one stays in the
    // target, so only the remaining case needs the copy.
    if (toWindow && !direct) {
        DriverCall blit;
        target->Present(window);
    }
    // Texture uploads are collected once here, while mesh uploads were counted as they happened in
    // Draw. The total must be complete before the statistics are published on the next line.
    stats.uploads += textures->TakeUploads();
    lastStats = stats;
    // A direct frame leaves nothing in the offscreen target, so ReadLastFrame has to refuse it.
    hasFrame = !direct;
    // Pruning runs only on every 300th frame, with the frame 300 back as the limit. A copy last
    // drawn just after that limit waits for the next round, so it can stay unused for almost 600
    // frames.
    if (frame % CACHE_LIFETIME_FRAMES == 0) {
        meshes->Prune(frame - CACHE_LIFETIME_FRAMES);
        textures->Prune(frame - CACHE_LIFETIME_FRAMES);
    }
}

// Returns false and leaves the outputs untouched when the last finished frame was direct or none
// has finished. The size comes from the target, so it matches the pixels returned with it.
bool GlRenderer::ReadLastFrame(int& width, int& height, std::vector<uint8_t>& rgba) const {
    if (!hasFrame) return false;
    width = target->Width();
    height = target->Height();
    rgba = target->ReadPixels();
    return true;
}

}  // namespace engine
