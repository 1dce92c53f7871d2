/*
 * Keeps the lists of live render components and turns them into a frame. Components enter and
 * leave through the Add and Remove methods; scene loading and instantiation only make room ahead
 * of use. During a frame OnAnimate advances particles, OnRender samples trails, and BuildFrame
 * makes one render list per drawing camera from the same renderers, lights and settings. Default
 * materials and primitive meshes are made on first request and shared from then on.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/scene_lighting.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/trail_renderer.h"

namespace engine {

namespace {
// Adding an item twice has no effect, and the first place in the list is kept.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Erasing shifts the later items down, so the rest keep their order; an item that is not in the
// list is ignored.
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}

// Blended, seen from both sides: sprites, lines, trails and particles.
std::shared_ptr<Material> BlendedDefault(const char* shader, const char* name) {
    auto m = std::make_shared<Material>(shader);
    m->name = name;
    m->SetBlend(BlendMode::Alpha);
    m->SetDoubleSided(true);
    return m;
}

std::shared_ptr<Material> MakeDefault(DefaultMaterialKind kind) {
    switch (kind) {
        // Leaves the switch for the grey Standard material below; the other kinds return from
        // their case.
        case DefaultMaterialKind::Mesh:
            break;
        case DefaultMaterialKind::Sprite:
            return BlendedDefault("Sprite", "Default-Sprite");
        case DefaultMaterialKind::Line:
            return BlendedDefault("Line", "Default-Line");
        case DefaultMaterialKind::Particles:
            return BlendedDefault("Particles", "Default-Particle");
    }
    auto m = std::make_shared<Material>("Standard");
    m->name = "Default-Material";
    m->SetColor(Material::COLOR, {0.8f, 0.8f, 0.8f, 1.0f});
    return m;
}
}  // namespace

RenderSystem& RenderSystem::Get() {
    return Engine::Get().GetSystem<RenderSystem>();
}

// Counts over all roots before reserving, so the lists grow at most once per scene rather than
// once per root.
void RenderSystem::OnSceneLoaded(Scene& scene) {
    RoomCount count;
    for (SceneObject* root : scene.RootObjects()) ReserveUnder(*root, count);
    ReserveLists(count);
}

// An effect made mid-level (an ending's confetti) gets its room here rather than in its first draw.
void RenderSystem::OnInstantiated(SceneObject& root) {
    RoomCount count;
    ReserveUnder(root, count);
    ReserveLists(count);
}

// Walks inactive objects too, since they may be enabled later, and adds to count rather than
// resetting it, which lets the caller total several roots.
void RenderSystem::ReserveUnder(SceneObject& root, RoomCount& count) {
    root.VisitTree(true, [&count](const SceneObject& o) {
        o.ForEachComponent<ParticleSystem>([&count](ParticleSystem& p) {
            p.ReserveParticles();
            ++count.systems;
        });
        o.ForEachComponent<Renderer>([&count](Renderer& r) {
            r.ReserveGeometry();
            ++count.renderers;
        });
    });
}

// Reserves for the registered components plus those just counted. One that is already registered
// is counted twice, so the sum can be too high but not too low. The draw count kept here never
// shrinks, and BuildFrame passes it to each list.
void RenderSystem::ReserveLists(const RoomCount& count) {
    // The lists too have room for everything the objects may still enable.
    const size_t systems = particleSystems.size() + count.systems;
    // Grows at least to double, so a run of small instantiations does not reallocate each time: at
    // capacity 16 a need for 17 reserves 32.
    if (particleSystems.capacity() < systems)
        particleSystems.reserve(std::max(systems, 2 * particleSystems.capacity()));
    renderers.Reserve(count.renderers);
    // One draw per renderer and material slot is the common case; more grow the lists then.
    drawsWithRoom = std::max(drawsWithRoom, renderers.Items().size() + count.renderers);
}

void RenderSystem::OnAnimate(float deltaTime) {
    // A system's step never enables or disables components, so the list is stable meanwhile.
    for (ParticleSystem* system : particleSystems) {
        if (!system->IsActiveAndEnabled()) continue;
        // A system on unscaled time ignores the step passed in, so slowing the game does not slow
        // it.
        system->Advance(system->main.useUnscaledTime ? Time::UnscaledDeltaTime() : deltaTime);
    }
}

void RenderSystem::OnRender() {
    // Read once, so that all trails are sampled at the same instant.
    double now = Time::TimeSinceStart();
    for (TrailRenderer* trail : trails)
        if (trail->IsActiveAndEnabled()) trail->Sample(now);
}

void RenderSystem::AddRenderer(Renderer& renderer) {
    renderers.Add(renderer);
}
// Leaves a null in the list until BuildFrame compacts it, so code that walks the renderers has to
// test for null.
void RenderSystem::RemoveRenderer(Renderer& renderer) {
    renderers.Remove(renderer);
}
void RenderSystem::AddCamera(Camera& camera) {
    AddOnce(cameras, camera);
}
void RenderSystem::RemoveCamera(Camera& camera) {
    RemoveFrom(cameras, camera);
}
void RenderSystem::AddLight(Light& light) {
    AddOnce(lights, light);
}
void RenderSystem::RemoveLight(Light& light) {
    RemoveFrom(lights, light);
}
void RenderSystem::AddParticleSystem(ParticleSystem& system) {
    AddOnce(particleSystems, system);
}
void RenderSystem::RemoveParticleSystem(ParticleSystem& system) {
    RemoveFrom(particleSystems, system);
}
void RenderSystem::AddTrail(TrailRenderer& trail) {
    AddOnce(trails, trail);
}
void RenderSystem::RemoveTrail(TrailRenderer& trail) {
    RemoveFrom(trails, trail);
}

void RenderSystem::SetLightingInForce(SceneLighting* lighting) {
    lightingInForce = Ref<SceneLighting>(lighting);
}

// The enum value is the index into the cache, whose eight places match the eight enumerators; None
// and values beyond the array give null. Callers share the mesh, so changing it changes it for all
// of them.
std::shared_ptr<Mesh> RenderSystem::Primitive(PrimitiveType shape) {
    auto index = static_cast<size_t>(shape);
    if (shape == PrimitiveType::None || index >= primitives.size()) return nullptr;
    if (!primitives[index]) primitives[index] = PrimitiveMesh::Create(shape);
    return primitives[index];
}

// The kind indexes an array of four without a range check, so a new kind needs a larger array. The
// cache keeps the material alive, which lets Renderer::DrawMaterial return a plain pointer.
std::shared_ptr<Material> RenderSystem::DefaultMaterial(DefaultMaterialKind kind) {
    auto index = static_cast<size_t>(kind);
    if (!defaultMaterials[index]) defaultMaterials[index] = MakeDefault(kind);
    return defaultMaterials[index];
}

void RenderSystem::CollectLights(std::vector<LightData>& out) const {
    out.clear();
    for (const Light* light : lights) {
        if (!light->IsActiveAndEnabled()) continue;
        const Transform& t = light->GetTransform();
        out.push_back(
            {light->lightType, light->color, light->intensity, t.Position(), t.Forward(), light->range});
    }
}

CameraView RenderSystem::ViewOf(const Camera& camera) const {
    // The view may be cut at fogEnd only when fog ends beyond its start and its colour is opaque.
    // With the default settings, 60, 220 and alpha 1, a skybox camera is cut at 220; a camera with
    // another clear keeps its own range, as its background need not match the fog.
    const bool fogHidesAll = settings.fogEnd > settings.fogStart && settings.horizonColor.a >= 1.0f;
    if (camera.clearFlags != CameraClearFlags::Skybox || !fogHidesAll) return camera.View();
    return camera.View(settings.fogEnd);
}

// A view more than the frames had so far (a level's camera beside the game's confetti camera):
// the dynamic renderers its camera draws make room in it before they first draw there.
void RenderSystem::ReserveNewViews() {
    // Starts at the first view not yet provided for: with room in one view and two cameras
    // drawing, only view 1 is handled.
    for (size_t view = viewsWithRoom; view < drawingCameras.size(); ++view) {
        const uint32_t mask = drawingCameras[view]->cullingMask;
        for (Renderer* r : renderers.Items()) {
            if (r && r->IsDynamic() && Layers::InMask(r->GetSceneObject().Layer(), mask))
                r->ReserveViewGeometry(view);
        }
    }
    // Never lowered, so a camera that goes and comes back does not trigger the reservation again.
    viewsWithRoom = std::max(viewsWithRoom, drawingCameras.size());
}

// The order matters: compacting drops the nulls of removed renderers, and the camera list must be
// filled before ReserveNewViews and the resize read it. Lights are collected once and copied into
// each list.
void RenderSystem::BuildFrame(FrameDescription& frame) {
    renderers.Compact();
    Camera::AllCameras(drawingCameras);
    ReserveNewViews();
    frame.views.resize(drawingCameras.size());
    CollectLights(frameLights);
    for (size_t i = 0; i < drawingCameras.size(); ++i) {
        RenderList& list = frame.views[i];
        list.Reserve(drawsWithRoom);
        // The index is also the view number, which keeps the dynamic meshes of different cameras
        // apart.
        BuildRenderList(ViewOf(*drawingCameras[i]), renderers.Items(), list, i);
        // Has to follow BuildRenderList, whose Reset empties the lights.
        list.lights = frameLights;
        list.settings = settings;
        list.time = static_cast<float>(Time::TimeSinceStart());
    }
}

}  // namespace engine
