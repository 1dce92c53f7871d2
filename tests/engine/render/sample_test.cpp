// The render sample (assets/samples/render) loads headless and shows what its scene says.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"

namespace engine::test {
namespace {

TEST(RenderSampleTest, LitBoxTexturedQuadAndASparkBurst) {
    RegisterRenderTypes();
    EngineConfig config;
    config.assetsDir = std::string(DRIZZLE_ASSETS_DIR) + "/samples/render";
    Engine engine(config);
    ASSERT_TRUE(SceneManager::Get().LoadSceneNow("render_sample", LoadSceneMode::Single));
    engine.RunFrame(1.0f / 60.0f);

    Camera* camera = Camera::Main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->Name(), "Main Camera");
    auto* sparks = SceneObject::Find("Sparks")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(sparks);
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_EQ(sparks->ParticleCount(), 40);

    FrameDescription frame;
    RenderSystem::Get().BuildFrame(frame);
    ASSERT_EQ(frame.views.size(), 1u);
    const RenderList& list = frame.views[0];
    std::vector<std::string> opaque;
    for (const DrawItem& d : list.opaque) opaque.push_back(d.renderer->Name());
    std::sort(opaque.begin(), opaque.end());
    EXPECT_EQ(opaque, (std::vector<std::string>{"Box", "Ground", "Quad"}));
    ASSERT_EQ(list.transparent.size(), 1u);
    // The untextured sparks are soft discs, each an octagon of six triangles.
    EXPECT_EQ(list.transparent[0].mesh->TriangleCount(), 40u * 6);
    ASSERT_EQ(list.lights.size(), 1u);
    EXPECT_EQ(list.settings.ambientColor, (Color{0.35f, 0.38f, 0.45f, 1}));
    for (const DrawItem& d : list.opaque) {
        if (d.renderer->Name() != "Quad") continue;
        EXPECT_TRUE(d.material->GetTexture());
        EXPECT_EQ(d.material->GetTextureScale(), (Vec2{2, 2}));
    }

    // The burst dies down within its cycle and comes back with the next one.
    for (int i = 0; i < 80; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(sparks->ParticleCount(), 0);
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(sparks->ParticleCount(), 40);
}

}  // namespace
}  // namespace engine::test
