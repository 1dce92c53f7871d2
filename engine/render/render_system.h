// The render module's part of the frame: it knows every live camera, light, renderer and
// particle system of the engine, advances particles and trails, and builds the frame description.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_list.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_lighting.h"

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class SpriteAtlas;
class TrailRenderer;

// Frame hooks (it runs before other systems of the same phase, so a GPU backend's OnRender sees
// sampled trails): OnAnimate advances every enabled particle system; OnRender samples every
// enabled trail at the frame's final positions.
//
// Components register themselves from OnEnable to OnDisable; the lists keep that order.
class RenderSystem : public EngineSystem {
public:
    // The current engine's render system (made on first use).
    static RenderSystem& Get();

    int Order() const override { return -100; }
    void OnAnimate(float deltaTime) override;
    // Every particle system of the scene, active or not, makes room for its particles now rather
    // than at its first emission mid-level, and the lists make room for what the scene may enable.
    void OnSceneLoaded(Scene& scene) override;
    void OnInstantiated(SceneObject& root) override;
    void OnRender() override;

    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddLight(Light& light);
    void RemoveLight(Light& light);
    void AddParticleSystem(ParticleSystem& system);
    void RemoveParticleSystem(ParticleSystem& system);
    void AddTrail(TrailRenderer& trail);
    void RemoveTrail(TrailRenderer& trail);

    // In the order they were enabled; null where one went since the last frame was built.
    const std::vector<Renderer*>& Renderers() const { return renderers.Items(); }
    const std::vector<Camera*>& Cameras() const { return cameras; }
    const std::vector<Light*>& Lights() const { return lights; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems; }

    RenderSettings& Settings() { return settings; }
    // The camera's view as frames draw it. In front of the sky the view ends where the fog hides
    // everything: further on all is the horizon colour, as the sky is below the horizon, so the
    // far geometry (a meadow's thousands of tiny tufts) is neither rasterised nor kept.
    CameraView ViewOf(const Camera& camera) const;
    SceneLighting* LightingInForce() const { return lightingInForce.Get(); }
    void SetLightingInForce(SceneLighting* lighting);

    // One shared mesh per shape for this engine.
    std::shared_ptr<Mesh> Primitive(PrimitiveType shape);
    // The material a renderer without one is drawn with.
    std::shared_ptr<Material> DefaultMaterial(DefaultMaterialKind kind);
    // Seeds for particle systems that ask for automatic ones: 1, 2, 3... in the order asked.
    uint32_t NextParticleSeed() { return ++particleSeeds; }
    std::vector<std::shared_ptr<SpriteAtlas>>& Atlases() { return atlases; }

    // One list per enabled camera in drawing order, each with the enabled lights and the render
    // settings. Reuses the lists already in `frame`.
    void BuildFrame(FrameDescription& frame);
    // The enabled lights into `out`, reusing its storage.
    void CollectLights(std::vector<LightData>& out) const;

private:
    struct RoomCount {
        size_t systems = 0;
        size_t renderers = 0;
    };
    static void ReserveUnder(SceneObject& root, RoomCount& count);
    void ReserveLists(const RoomCount& count);
    void ReserveNewViews();

    SlotList<Renderer, &Renderer::renderSlot> renderers;  // thousands come and go with a level
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<TrailRenderer*> trails;
    RenderSettings settings;
    Ref<SceneLighting> lightingInForce;
    std::array<std::shared_ptr<Mesh>, 8> primitives;
    std::array<std::shared_ptr<Material>, 4> defaultMaterials;
    uint32_t particleSeeds = 0;
    std::vector<std::shared_ptr<SpriteAtlas>> atlases;
    // Kept between frames so that building one allocates nothing.
    std::vector<Camera*> drawingCameras;
    std::vector<LightData> frameLights;
    size_t drawsWithRoom = 0;  // draws the lists make room for: every renderer of the scenes loaded
    size_t viewsWithRoom = 1;  // views the dynamic renderers have room in (the first from loading)
};

}  // namespace engine
