// Turns the frame's pointer input into events on canvas elements and scene objects.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/input.h"
#include "engine/core/ray.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

// Each input event is hit-tested where it happens: the topmost raycast-target graphic of the
// enabled canvases (canvas order, then tree order; inactive objects and graphics under a canvas
// group that does not block raycasts are skipped); when no graphic is hit, the scene ray cast
// from the main camera through the point. Handlers are looked for on the object hit and then up
// its parents, as ExecuteEvents does:
//   down  PointerDown on the nearest handler; the press goes to it, or else to the nearest click
//         handler; the nearest drag handler gets InitializePotentialDrag.
//   move  once the pointer is `dragThreshold` pixels from the press, BeginDrag then Drag (each
//         move) on the drag handler; a press held by another object gets PointerUp and loses
//         its click.
//   up    PointerUp on the pressed object; PointerClick on it when the nearest click handler
//         under the pointer is that object; EndDrag after a drag.
// A replay click names an object by path and taps it: down, up and click on its handlers.
// While a press that began on a scene object is held over empty space, the current ray cast has
// no object but its world position lies on the plane of the pressed surface, so handlers that
// steer by world positions never see a jump to the origin.
class EventSystem : public EngineSystem {
public:
    static constexpr int CLICK_POINTER_ID = -1;

    struct SceneQuery {
        Ray ray;
        float maxDistance = 0;
        uint32_t layerMask = 0xFFFFFFFFu;
        bool hitTriggers = false;
    };
    // Fills the hit's object, world position, normal and distance; false when nothing is hit.
    using SceneRaycaster = std::function<bool(const SceneQuery& query, RaycastResult& hit)>;

    static EventSystem& Get();

    // Pixels the pointer moves from its press before a drag begins.
    float dragThreshold = 10.0f;
    bool sceneEvents = true;
    // Layers the scene ray cast sees; every layer but "Ignore Raycast" to begin with.
    uint32_t sceneEventMask = 0xFFFFFFFFu;
    // Trigger volumes are gameplay sensors, so the scene ray cast passes through them by default.
    bool sceneHitsTriggers = false;

    EventSystem();

    // After the input system, so the frame's events are there.
    int Order() const override { return -900; }
    void OnInput() override;

    // One pointer event in canvas input units (1080 x 1920, origin top-left), as Input delivers them.
    void ProcessPointer(const PointerInput& input);
    // A replay click on the active object at `objectPath`; false (with a warning) when there is none.
    bool ProcessClick(std::string_view objectPath);
    // Taps `target` directly; false when nothing on it or above it takes a press or a click.
    bool Click(SceneObject& target);

    // What lies under a screen point (pixels, origin bottom-left): canvas first, then the scene.
    RaycastResult Raycast(Vec2 screen);
    RaycastResult RaycastCanvas(Vec2 screen);
    RaycastResult RaycastScene(Vec2 screen);
    // The ray cast against the scene; physics by default.
    void SetSceneRaycaster(SceneRaycaster raycaster) { sceneRaycaster = std::move(raycaster); }

    // The state of a pointer seen this run; none for a pointer never seen.
    const PointerEventData* Pointer(int pointerId) const;
    bool IsPointerPressed(int pointerId) const;
    // Whether the pointer was last over a canvas graphic.
    bool IsPointerOverCanvas(int pointerId) const;
    // Whether the pointer was last over anything events go to (a graphic or a scene object).
    bool IsPointerOverObject(int pointerId) const;

    // The selected object (a tapped input field) gets typed text; a press elsewhere deselects it.
    SceneObject* Selected() const { return selected.Get(); }
    void SetSelected(SceneObject* object);
    // Whether the selected object takes typed text (the window backend opens text input then).
    bool WantsTextInput() const;
    // Typed text and editing keys from the window backend, delivered in the next input phase.
    void QueueText(std::string utf8);
    void QueueKey(EditKey key);

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        uint64_t pressSerial = 0;  // order of presses, to find the finger held longest
    };

    // A finger whose up never came would be held for ever; beyond this many the oldest is let go.
    static constexpr size_t MAX_HELD_POINTERS = 20;
    void LetGoOfTheOldestWhenFull();

    void PressPlaneFallback(PointerEventData& data);
    void Press(PointerState& state);
    void Release(PointerState& state);
    void Drag(PointerState& state);
    void DeselectIfSelectionChanged(SceneObject* pressedObject);
    void ForgetReleasedPointers(int keep);
    void DeliverText();

    std::map<int, PointerState> pointers;
    uint64_t pressCount = 0;
    Ref<SceneObject> selected;
    SceneRaycaster sceneRaycaster;
    struct TextEvent {
        std::string text;  // empty for a key
        EditKey key = EditKey::Submit;
    };
    std::vector<TextEvent> queuedText;  // text and keys in the order typed
};

}  // namespace engine
