// What one camera draws this frame, as plain data: the frame description a GPU backend consumes
// and a benchmark or test can build without one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/group_sorter.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"

namespace engine {

class Material;
class Renderer;
class Texture;

struct CameraView {
    uint64_t cameraId = 0;
    Mat4 view;        // world to camera
    Mat4 projection;  // camera to OpenGL clip space
    Mat4 viewProjection;
    Vec3 position;
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
    Vec3 right{1, 0, 0};
    bool orthographic = false;
    Vec4 pixelRect;  // x, y, width, height in screen pixels from the bottom-left
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor;
    float depth = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;
};

struct LightData {
    LightType type = LightType::Directional;
    Color color;
    float intensity = 1;
    Vec3 position;
    Vec3 direction{0, 0, 1};  // where the light shines
    float range = 10;
};

// One draw call: a sub-mesh with a material and a matrix. Pointers stay valid until the end of
// the frame the list was built in.
struct DrawItem {
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    const Texture* mainTexture = nullptr;  // drawn instead of the material's "_MainTex" when set
    Mat4 world;
    float viewDepth = 0;  // of the draw's bounds centre along the camera's forward
    int queue = 0;
    int sortingOrder = 0;
    bool dynamic = false;   // geometry built for this list: upload it again
    uint32_t sequence = 0;  // place in the list as built: the last sort key, so equal draws keep it
};

class RenderList {
public:
    RenderList() = default;
    RenderList(RenderList&&) noexcept = default;
    RenderList& operator=(RenderList&&) noexcept = default;

    CameraView camera;
    // By queue, then material, then mesh, so state changes are few.
    std::vector<DrawItem> opaque;
    // By queue, then sorting order, then back to front.
    std::vector<DrawItem> transparent;
    std::vector<LightData> lights;
    RenderSettings settings;
    // Scaled seconds since the engine started, for shaders that move (the grass's wind).
    float time = 0;

    size_t drawCalls = 0;
    size_t triangles = 0;
    size_t culled = 0;  // renderers left out by the view's frustum

    // Empties the lists; the geometry buffers are kept for reuse.
    void Reset();
    // Room for this many draws in either list and their sort.
    void Reserve(size_t draws);
    // Puts both lists in their drawing order (above).
    void SortDraws();

private:
    using OpaqueOrder = GroupSorter<DrawItem, 3>;
    OpaqueOrder opaqueOrder;
};

// Every enabled camera's list for one frame, in the order the cameras draw.
struct FrameDescription {
    std::vector<RenderList> views;
};

// Collects what `view` sees of `renderers`: enabled renderers of active objects on a layer in
// the view's culling mask whose bounds meet the view frustum; sorted and counted. Lights and
// settings are left to the caller. Dynamic renderers build into their mesh for `viewNumber`, the
// view's place in the frame.
void BuildRenderList(const CameraView& view, const std::vector<Renderer*>& renderers, RenderList& out,
                     size_t viewNumber = 0);

}  // namespace engine
