/*
 * Drives the event system with queued pointer, key and click input and checks which objects react,
 * in what order and with what data. Input is queued first and handled when a frame runs, after
 * which the tests read a shared log, a bound receiver or the component itself. Scenes are built
 * either in code or from JSON, the latter to cover calls bound by object and method name. Pointer
 * positions are given in input units with y down, while canvas offsets have y up, so canvas point
 * (x, y) is input point (540 + x, 960 - y).
 */
#include <cmath>

#include "engine/core/data_loader.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text_input_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"
#include "ui_test_components.h"
#include "ui_test_fixture.h"

namespace engine::test {
namespace {

constexpr Vec2 CENTRE{540, 960};  // input units, origin top-left

class EventSystemTest : public UiTest {
protected:
    // The object a pointer at `at` (input units) lands on; "" for nothing.
    std::string HitName(Vec2 at) {
        // The tests edit the scene between calls without running a frame, so layout has to be
        // brought up to date before the ray is cast.
        UiSystem::Get().UpdateLayout();
        RaycastResult hit = EventSystem::Get().Raycast(Screen::CanvasToScreen(at));
        return hit.IsValid() ? hit.object->Name() : "";
    }

    // Adds the objects to the test's scene. A DataError is left to the caller, which the test of
    // refused bindings relies on.
    void Load(const std::string& json) {
        DataLoader::LoadSceneData(DataLoader::ParseText(json, "t.json"), "t.json", *scene);
    }

    // Recorders of several objects write here, so the order of events across objects can be
    // checked too.
    std::vector<std::string> log;
};

// Front lies over Back at the centre. Popup and Under share the spot at (0, 400), input (540,
// 560), but belong to different canvases. Each step changes one property and asks again, and the
// changes add up, so the order of the steps matters.
TEST_F(EventSystemTest, PointerLandsOnTheTopmostRaycastTarget) {
    SceneObject* popupCanvas = MakeCanvas("Popups", 1);  // earlier in the scene, but sorts above
    Image* popup = MakeImage("Popup", popupCanvas->GetTransform(), {100, 100}, {0, 400});
    Transform& canvas = MakeCanvas("Main")->GetTransform();
    MakeImage("Back", canvas, {1000, 1000});
    Image* front = MakeImage("Front", canvas, {200, 200});
    MakeImage("Under", canvas, {100, 100}, {0, 400});
    SceneObject* viewport = MakeElement("Viewport", canvas, {100, 100}, {0, -400});
    viewport->AddComponent<RectMask>();
    MakeImage("Clipped", viewport->GetTransform(), {300, 300});

    EXPECT_EQ(HitName(CENTRE), "Front") << "the later sibling draws on top";
    front->raycastTarget = false;
    EXPECT_EQ(HitName(CENTRE), "Back") << "a graphic that is no raycast target lets the pointer through";
    front->raycastTarget = true;
    auto* group = front->GetSceneObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_EQ(HitName(CENTRE), "Front") << "a group that only turns interaction off still takes hits";
    group->blocksRaycasts = false;
    EXPECT_EQ(HitName(CENTRE), "Back") << "a group that does not block raycasts lets them through";
    group->SetEnabled(false);
    EXPECT_EQ(HitName(CENTRE), "Front") << "a disabled group counts for nothing";
    front->GetSceneObject().SetActive(false);
    EXPECT_EQ(HitName(CENTRE), "Back") << "inactive objects are skipped";

    EXPECT_EQ(HitName({540, 560}), "Popup") << "a higher sort order wins over scene order";
    // Now below the main canvas, the popup loses the same spot to Under.
    popupCanvas->GetComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(HitName({540, 560}), "Under");
    popup->GetSceneObject().SetActive(false);
    // The canvas is back on top, but its only image is inactive, so sorting first must not block
    // what lies below.
    popupCanvas->GetComponent<Canvas>()->sortOrder = 5;
    EXPECT_EQ(HitName({540, 560}), "Under");

    EXPECT_EQ(HitName({540, 1360}), "Clipped");
    // 120 units right of centre is still within Clipped, which reaches 150, but outside the
    // viewport, which reaches 50.
    EXPECT_EQ(HitName({540 + 120, 1360}), "Back") << "outside its rect mask a graphic is not hit";
    EXPECT_EQ(HitName({10, 10}), "") << "nothing on the canvas, nothing in the scene";
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndClickNeedsTheSameObject) {
    Transform& canvas = MakeCanvas("Canvas")->GetTransform();
    // The panel has a handler but no graphic, and the icon has a graphic but no handler, so each
    // press lands on the icon and must climb to its parent.
    SceneObject* panel = MakeElement("Panel", canvas, {400, 400});
    auto* recorder = panel->AddComponent<PointerRecorder>();
    recorder->log = &log;
    MakeImage("Icon", panel->GetTransform(), {200, 200});

    Tap(CENTRE);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
    // rawPointerPress keeps the object that was hit, pointerPress the one whose handler took the
    // press.
    EXPECT_EQ(recorder->last.rawPointerPress.Get(), SceneObject::Find("Canvas/Panel/Icon"));
    EXPECT_EQ(recorder->last.pointerPress.Get(), panel);

    log.clear();
    Down(CENTRE);
    Frame();
    Move({CENTRE.x + 5, CENTRE.y});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down"})) << "no drag before the threshold";
    // Both moves are queued within one frame and must be delivered one by one: the first passes
    // the threshold and gives begin and drag, the second gives another drag. The last x, 540 + 510
    // = 1050, is far off the panel, which ends at 740. The up event comes before the end of the
    // drag.
    Move({CENTRE.x + 500, CENTRE.y});
    Move({CENTRE.x + 510, CENTRE.y});
    Up({CENTRE.x + 510, CENTRE.y});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:begin", "Panel:drag", "Panel:drag",
                                             "Panel:up", "Panel:end"}))
        << "released off the panel: no click";
}

// The buttons are centred at input x 240 and 840. Finger 1 is pressed on Left and lifted over
// Right, so Left gets its up event without a click, and Right gets nothing from that finger.
TEST_F(EventSystemTest, FingersAreTrackedApartAndReleasedOnesAreForgotten) {
    Transform& canvas = MakeCanvas("Canvas")->GetTransform();
    for (const char* name : {"Left", "Right"}) {
        auto* recorder = MakeElement(name, canvas, {300, 300}, {name[0] == 'L' ? -300.0f : 300.0f, 0})
                             ->AddComponent<PointerRecorder>();
        recorder->log = &log;
        recorder->GetSceneObject().AddComponent<Image>();
    }
    Down({240, 960}, 1);
    Down({840, 960}, 2);
    Frame();
    Up({840, 960}, 2);
    Up({840, 960}, 1);  // the first finger lifts over the other button
    Frame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"Left:down", "Right:down", "Right:up", "Right:click", "Left:up"}));

    // Forty fingers go down and up within one frame. Afterwards the last one can still be asked
    // about, while the first is gone.
    for (int finger = 100; finger < 140; ++finger) {
        Down({240, 960}, finger);
        Up({240, 960}, finger);
    }
    Frame();
    EXPECT_FALSE(EventSystem::Get().Pointer(100)) << "released fingers do not pile up";
    ASSERT_TRUE(EventSystem::Get().Pointer(139));
    EXPECT_TRUE(EventSystem::Get().IsPointerOverCanvas(139));

    // The log already holds ups from the fingers above, so only the difference counts.
    const auto upsBefore = std::count(log.begin(), log.end(), "Left:up");
    for (int finger = 1000; finger < 3000; ++finger) Down({240, 960}, finger);
    Frame();
    EXPECT_LE(Input::TouchCount(), 20) << "fingers never lifted are not kept for ever";
    EXPECT_FALSE(EventSystem::Get().Pointer(1000));
    EXPECT_TRUE(EventSystem::Get().Pointer(2999));
    // Of 2000 fingers pressed and never lifted, 20 may stay, so 2000 - 20 = 1980 are let go, and
    // each must send exactly one up to the object it pressed.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Left:up") - upsBefore, 1980)
        << "each finger let go gets its up";
}

// The button's click is bound to its own Press, which would run the same click again without end.
// One tap must run the listeners once.
TEST_F(EventSystemTest, AButtonThatPressesItselfFromItsClickRunsOnce) {
    Load(R"({"objects": [
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Loop", "components": [
          {"type": "RectTransform", "sizeDelta": [300, 120]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "UI/Loop", "method": "Press"}]}]}]}]})");
    int clicks = 0;
    // Added in code next to the bound call, this counts how many times onClick runs.
    SceneObject::Find("UI/Loop")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonsRunCallsBoundByNameFromTapsAndReplayClicks) {
    Load(R"({"objects": [
      {"name": "Receiver", "components": [{"type": "Test.BoundTarget"}]},
      {"name": "UI", "components": [{"type": "Canvas"}, {"type": "CanvasGroup"}], "children": [
        {"name": "Play", "components": [
          {"type": "RectTransform", "sizeDelta": [300, 120]},
          {"type": "Image", "color": "#33AA55"},
          {"type": "Button", "onClick": [{"target": "Receiver", "method": "OnClicked"},
                                         {"target": "Receiver", "method": "Add", "argument": 5},
                                         {"target": "Receiver", "component": "Test.BoundTarget",
                                          "method": "Say", "argument": "hi"}]}]}]}]})");
    auto* receiver = SceneObject::Find("Receiver")->GetComponent<BoundTarget>();
    auto* button = SceneObject::Find("UI/Play")->GetComponent<Button>();
    std::vector<std::string> order;
    // Tells whether the calls from the file have run before this listener. The label holds for the
    // first click only: later the count is past 1 and "before" would be added, so the order is
    // checked before the next click.
    button->onClick.AddListener(
        [&] { order.push_back(receiver->clicks == 1 ? "after bound calls" : "before"); });

    Tap(CENTRE);
    EXPECT_EQ(receiver->clicks, 1);
    EXPECT_EQ(receiver->sum, 5);
    EXPECT_EQ(receiver->said, "hi");
    EXPECT_EQ(order, (std::vector<std::string>{"after bound calls"}));

    // Names the button by its path and needs no pointer position; like other input it waits for
    // the next frame.
    Input::QueueClick("UI/Play");
    Frame();
    EXPECT_EQ(receiver->clicks, 2) << "a replay click by object path";

    SceneObject::Find("UI")->GetComponent<CanvasGroup>()->interactable = false;
    // Tap and replay click are both tried, since neither way may get past the group.
    Tap(CENTRE);
    Input::QueueClick("UI/Play");
    Frame();
    EXPECT_EQ(receiver->clicks, 2) << "a group that is not interactable turns the button off";
    EXPECT_EQ(button->targetGraphic->tint, button->disabledColor);

    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector and keeps warnings only, so other log lines
    // do not disturb the count.
    int sink = Log::AddSink([&](const LogLine& line) {
        if (line.level == LogLevel::Warning) warnings.push_back(line.message);
    });
    Input::QueueClick("UI/Missing");
    Frame();
    // Removed before the ASSERT below, which leaves the test when it fails; a sink left behind
    // would write to a vector that no longer exists.
    Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no active object at 'UI/Missing'"), std::string::npos) << warnings[0];
}

// Every case has to fail while the file is loading, not later when the button is clicked.
TEST_F(EventSystemTest, BindingsThatCannotBeCalledRefuseTheFile) {
    struct Case {
        const char* what;
        const char* call;
        const char* expected;
    };
    // Each entry breaks one thing in an otherwise plausible call, and `expected` is the part of
    // the message that tells it from the others.
    const Case cases[] = {
        {"unknown method", R"({"target": "Receiver", "method": "Nope"})",
         "object 'Receiver' has no component with a method 'Nope'"},
        {"wrong component", R"({"target": "Receiver", "component": "Button", "method": "OnClicked"})",
         "has no Button component with a method 'OnClicked'"},
        {"missing target", R"({"method": "OnClicked"})", "a call needs a target object"},
        {"bad argument", R"({"target": "Receiver", "method": "Add", "argument": [1]})",
         "a call's argument is"},
        {"unknown key", R"({"target": "Receiver", "method": "Add", "arg": 1})", "unknown key 'arg'"},
    };
    for (const Case& c : cases) {
        // Receiver comes before the button in the file, so a valid object has already been read
        // when the bad call turns up. That gives the final root count its meaning.
        std::string json =
            std::string(R"({"objects": [{"name": "Receiver", "components": [{"type": "Test.BoundTarget"}]},
            {"name": "B", "components": [{"type": "Button", "onClick": [)") +
            c.call + "]}]}]}";
        // Stays empty if loading succeeds; neither search below can then match, so a missing error
        // fails the case.
        std::string message;
        try {
            Load(json);
        } catch (const DataError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("field 'Button.onClick'"), std::string::npos) << c.what << ": " << message;
    }
    EXPECT_EQ(scene->RootCount(), 0u) << "nothing of a refused file stays";
}

// The ground's box is 1 high and centred at y = -0.5, so its top face is the plane y = 0, reaching
// from z = -10 to 10. The camera stands 10 up and 10 back, tilted down by 45 degrees, so the
// middle of the screen looks at the origin.
TEST_F(EventSystemTest, SceneObjectsGetPressAndCurrentWorldPointsOfTheRayCast) {
    Load(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -10], "rotation": [45, 0, 0],
       "components": [{"type": "Camera"}]},
      {"name": "Level", "components": [{"type": "Test.BoundTarget"}]},
      {"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "size": [40, 1, 20]},
        {"type": "EventTrigger", "triggers": [
          {"eventID": "PointerDown", "callback": [{"target": "Level", "method": "OnPointerDown"}]},
          {"eventID": "Drag", "callback": [{"target": "Level", "method": "OnDrag"}]}]}]}]})");
    Frame();
    auto* level = SceneObject::Find("Level")->GetComponent<BoundTarget>();
    Camera* camera = Camera::Main();
    ASSERT_TRUE(camera);
    auto groundPoint = [&](Vec2 input) {
        Ray ray = camera->ScreenPointToRay(Screen::CanvasToScreen(input));
        // Solves origin.y + t * direction.y = 0 for the distance t at which the ray meets the
        // plane of the ground's top. This gives the expected points without asking physics, and
        // needs a ray that is not level.
        return ray.GetPoint(-ray.origin.y / ray.direction.y);
    };

    Down(CENTRE);
    Frame();
    Vec2 moved{CENTRE.x + 300, CENTRE.y - 100};
    Move(moved);
    Frame();
    // An ASSERT, because the checks below index into both lists. Each handled event adds one press
    // point and one current point.
    ASSERT_EQ(level->pressPoints.size(), 2u) << "the pointer down and one drag reached the level";
    Vec3 press = groundPoint(CENTRE);
    Vec3 now = groundPoint(moved);
    EXPECT_NEAR(press.z, 0.0f, 1e-3f) << "the camera looks at the origin";
    for (size_t i = 0; i < 2; ++i) {
        // The drag event still carries the point where the press began; only the current point
        // moves.
        EXPECT_NEAR(Vec3::Distance(level->pressPoints[i], press), 0.0f, 1e-3f) << i;
    }
    EXPECT_NEAR(Vec3::Distance(level->currentPoints[0], press), 0.0f, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(level->currentPoints[1], now), 0.0f, 1e-3f);
    EXPECT_GT(level->currentPoints[1].x, 1.0f);

    // Dragged past the far end of the ground: the point stays on the pressed surface's plane.
    Vec2 beyond{CENTRE.x, 100};
    Move(beyond);
    Frame();
    ASSERT_EQ(level->currentPoints.size(), 3u);
    // Proves the set-up: the ground ends at z = 10, so the current point cannot come from a hit on
    // it.
    EXPECT_GT(groundPoint(beyond).z, 10.0f) << "the ray misses the ground";
    EXPECT_NEAR(Vec3::Distance(level->currentPoints[2], groundPoint(beyond)), 0.0f, 1e-2f);
    // Ends the press, so that the next Down is a new one and not part of the drag.
    Up(beyond);
    Frame();

    // The canvas comes first: an image over the point takes the press.
    Transform& canvas = MakeCanvas("Canvas")->GetTransform();
    MakeImage("Blocker", canvas, {300, 300});
    Down(CENTRE);
    Frame();
    EXPECT_EQ(level->pressPoints.size(), 3u) << "nothing more reached the level";
    EXPECT_TRUE(EventSystem::Get().IsPointerOverCanvas(0));
    Up(CENTRE);
    // 600 units down is well off the 300 x 300 blocker, and with the pointer released this is
    // plain hovering.
    Move({CENTRE.x, CENTRE.y + 600});
    Frame();
    EXPECT_FALSE(EventSystem::Get().IsPointerOverCanvas(0));
    EXPECT_TRUE(EventSystem::Get().IsPointerOverObject(0)) << "over the ground";
}

TEST_F(EventSystemTest, InputFieldTakesTypedTextWhileSelected) {
    Transform& canvas = MakeCanvas("Canvas")->GetTransform();
    SceneObject* object = MakeElement("Name", canvas, {600, 100});
    object->AddComponent<Image>();
    auto* field = object->AddComponent<TextInputField>();
    // Counts characters, not bytes: the accented letter below takes two bytes in UTF-8 but uses up
    // one of the five.
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string text) { ended.push_back(text); });
    EventSystem& events = EventSystem::Get();

    events.QueueText("ignored");
    Frame();
    EXPECT_EQ(field->text, "") << "not selected yet";
    Tap(CENTRE);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(events.WantsTextInput());
    events.QueueText("h\xC3\xA9llo world");  // "héllo world": cut at five characters
    // The queue is worked through in order within one frame. The cut text loses its last letter to
    // Backspace, leaving four characters, Left puts the caret before the final l, and the newline
    // is dropped, so only the exclamation mark goes in at the caret.
    events.QueueKey(EditKey::Backspace);
    events.QueueKey(EditKey::Left);
    events.QueueText("\n!");
    Frame();
    EXPECT_EQ(field->text, "h\xC3\xA9l!l");
    Tap({100, 100});
    EXPECT_FALSE(field->IsFocused()) << "a tap elsewhere ends the edit";
    EXPECT_EQ(ended, (std::vector<std::string>{"h\xC3\xA9l!l"}));

    Tap(CENTRE);
    // The deletion must be undone by the cancel that follows in the same frame. The edit began
    // with this tap, so the text to return to is the one left by the first edit.
    events.QueueKey(EditKey::Backspace);
    events.QueueKey(EditKey::Cancel);
    Frame();
    EXPECT_EQ(field->text, "h\xC3\xA9l!l") << "cancel gives back the text the edit began with";
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(EventSystemTest, ToggleFlipsAndShowsItsCheck) {
    Transform& canvas = MakeCanvas("Canvas")->GetTransform();
    SceneObject* object = MakeElement("Music", canvas, {200, 200});
    object->AddComponent<Image>();
    // While shown, the check covers the centre and is hit first, so the first tap has to climb to
    // the toggle. After that it is hidden and the second tap lands on the toggle's own image.
    Image* check = MakeImage("Check", object->GetTransform(), {50, 50});
    auto* toggle = object->AddComponent<Toggle>();
    toggle->graphic = check;
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });

    Tap(CENTRE);
    Tap(CENTRE);
    // The toggle starts switched on, so the first tap reports false.
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    toggle->SetIsOnWithoutNotify(false);
    // Setting the value silently must still update the check; only the listener call is left out.
    EXPECT_FALSE(check->GetSceneObject().ActiveSelf());
    EXPECT_EQ(values.size(), 2u);
}

}  // namespace
}  // namespace engine::test
