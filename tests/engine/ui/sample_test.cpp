// The canvas sample (assets/samples/ui) loads headless and does what its scene says.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/text/text_types.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_types.h"

namespace engine::test {
namespace {

TEST(UiSampleTest, GaugeMoneyLabelAndClaimButton) {
    // The types are registered before the scene is loaded, because the scene's data calls for
    // components of these types.
    RegisterRenderTypes();
    RegisterTextTypes();
    RegisterPhysicsTypes();
    RegisterUiTypes();
    EngineConfig config;
    config.assetsDir = std::string(DRIZZLE_ASSETS_DIR) + "/samples/ui";
    // The generated resources lie outside the sample's folder, so they are added as a further
    // place to search; the font for the labels comes from there.
    config.extraResourcesDirs = {std::string(DRIZZLE_GENERATED_ASSETS_DIR) + "/resources"};
    Engine engine(config);
    ASSERT_TRUE(SceneManager::Get().LoadSceneNow("ui_sample", LoadSceneMode::Single));
    // One frame runs before the draw order and layouts are read.
    engine.RunFrame(1.0f / 60.0f);

    std::vector<std::string> drawn;
    for (const CanvasDrawEntry& e : UiSystem::Get().DrawOrder())
        drawn.push_back(e.graphic->GetSceneObject().Path());
    // The comparison covers order as well as content: a parent comes before its children, so the
    // fill is drawn over its gauge and the text over its button.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Canvas/Backdrop", "Canvas/Title", "Canvas/Gauge",
                                               "Canvas/Gauge/Fill", "Canvas/Timer", "Canvas/Money",
                                               "Canvas/Claim", "Canvas/Claim/Text"}));
    auto* fill = SceneObject::Find("Canvas/Gauge/Fill")->GetComponent<Image>();
    EXPECT_EQ(fill->fillAmount, 0.5f);
    EXPECT_TRUE(SceneObject::Find("Canvas/Timer")->GetComponent<Image>()->ActiveSprite())
        << "found by name in the atlas";
    const LabelLayout& money = SceneObject::Find("Canvas/Money")->GetComponent<Label>()->Layout();
    // Must hold before back() is called on the glyphs below.
    ASSERT_FALSE(money.glyphs.empty()) << "a font for the sample";
    EXPECT_TRUE(money.glyphs.back().sprite) << "the money sprite ends the label";
    auto* claim = SceneObject::Find("Canvas/Claim/Text")->GetComponent<Label>();
    EXPECT_EQ(claim->Layout().lines.size(), 2u);

    // Press and release are queued at the same point and handled in one frame, which has to count
    // as a click on the button.
    Input::QueuePointer({PointerEventType::Down, 0, {540, 1460}});
    Input::QueuePointer({PointerEventType::Up, 0, {540, 1460}});
    engine.RunFrame(1.0f / 60.0f);
    // Both pointers were taken before the click, so it must change the existing components; the
    // gauge goes from half to full.
    EXPECT_EQ(claim->text, "claimed!");
    EXPECT_EQ(fill->fillAmount, 1.0f);
}

}  // namespace
}  // namespace engine::test
