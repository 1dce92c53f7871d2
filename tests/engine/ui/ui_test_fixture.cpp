/*
 * Sets up what the canvas tests share: an engine over the asset folders, the registered types, a
 * screen of reference size and an empty scene for the helpers to fill. A test builds its tree from
 * the root down, since MakeCanvas creates an object in the scene and the other helpers need a
 * parent transform.
 */
#include "ui_test_fixture.h"

#include "engine/core/reflect.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/text/text_types.h"
#include "engine/ui/event_methods.h"
#include "engine/ui/ui_types.h"
#include "ui_test_components.h"

namespace engine::test {

namespace {
EngineConfig Config() {
    EngineConfig config;
    config.assetsDir = DRIZZLE_ASSETS_DIR;
    config.headless = true;
    config.extraResourcesDirs = {std::filesystem::path(DRIZZLE_GENERATED_ASSETS_DIR) / "resources"};
    return config;
}
}  // namespace

// Runs for each fixture built, so registering the same type again in one process has to be
// harmless. Methods that take an event go through EventMethods, once with the base event type and
// once with the pointer's.
void RegisterUiTestTypes() {
    Reflect<BoundTarget>("Test.BoundTarget")
        .Method("OnClicked", &BoundTarget::OnClicked)
        .Method("Add", &BoundTarget::Add)
        .Method("Say", &BoundTarget::Say);
    EventMethods::Register<BoundTarget>("OnPointerDown", &BoundTarget::OnPointerDown);
    EventMethods::Register<BoundTarget>("OnDrag", &BoundTarget::OnDrag);
}

UiTest::UiTest() : engine(Config()) {
    RegisterRenderTypes();
    RegisterTextTypes();
    RegisterPhysicsTypes();
    RegisterUiTypes();
    RegisterUiTestTypes();
    Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
    scene = SceneManager::Get().CreateScene("ui");
}

// The screen size is static and outlives the engine, so a test that changed it must not pass its
// size on to the next.
UiTest::~UiTest() {
    Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
}

SceneObject* UiTest::MakeCanvas(const std::string& name, int sortOrder) {
    SceneObject* object = SceneObject::Create(name, scene);
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return object;
}

SceneObject* UiTest::MakeElement(const std::string& name, Transform& parent, Vec2 size, Vec2 offset,
                                 Vec2 anchor) {
    SceneObject* object = SceneObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    // With both anchors at one point, sizeDelta is the element's full size. A caller that wants it
    // stretched moves one anchor afterwards.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    return object;
}

Image* UiTest::MakeImage(const std::string& name, Transform& parent, Vec2 size, Vec2 offset) {
    return MakeElement(name, parent, size, offset)->AddComponent<Image>();
}

}  // namespace engine::test
