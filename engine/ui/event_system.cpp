/*
 * Turns a frame's pointer input, replayed clicks and queued text into handler calls on scene
 * objects. OnInput brings layout and physics up to date, then ProcessPointer ray casts each
 * pointer, canvases before the scene, and hands its state to Press, Drag or Release. The state
 * kept per pointer id carries the targets chosen at the press to that pointer's later events. The
 * selected object is shared by all pointers: a press can clear it, and DeliverText sends to it
 * last. Click runs the down, up and click steps on a given object without a ray cast or any stored
 * pointer state.
 */
#include "engine/ui/event_system.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/physics_scene_raycast.h"
#include "engine/ui/physics_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
constexpr float DOUBLE_CLICK_SECONDS = 0.3f;

// H cannot be deduced from the arguments, so callers name the handler interface that is to receive
// `call`.
template <class H, class F>
void Send(const Ref<SceneObject>& target, F&& call) {
    ExecuteEvents::Execute<H>(target.Get(), call);
}
}  // namespace

EventSystem::EventSystem()
    : sceneEventMask(Physics::DefaultRaycastLayers()), sceneRaycaster(ui_internal::PhysicsSceneRaycaster()) {
}

EventSystem& EventSystem::Get() {
    return Engine::Get().GetSystem<EventSystem>();
}

void EventSystem::OnInput() {
    const auto& events = Input::FramePointerEvents();
    const auto& clicks = Input::FrameClicks();
    if (!events.empty() || !clicks.empty()) {
        // Ray casts below read the draw order and element rectangles, so layout has to be current
        // first. Frames without pointer input skip this cost.
        UiSystem::Get().UpdateLayout();
        Physics::SyncTransforms();  // hit what the frame before left, not last step's poses
    }
    for (const PointerInput& e : events) ProcessPointer(e);
    for (const std::string& path : clicks) ProcessClick(path);
    // Runs after the pointers, so text typed in the same frame as a tap goes to the field that tap
    // selected.
    DeliverText();
}

RaycastResult EventSystem::RaycastCanvas(Vec2 screen) {
    const auto& order = UiSystem::Get().DrawOrder();
    // Walks the draw order backwards, so what was drawn last, and is seen on top, is hit first.
    // The first hit ends the search; distances are not compared.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic& graphic = *it->graphic;
        // A graphic skipped here does not block: the search goes on to what was drawn beneath it.
        if (!graphic.raycastTarget || !CanvasGroup::AllowsRaycasts(graphic.GetSceneObject())) continue;
        GraphicHit hit;
        if (!graphic.Raycast(screen, hit)) continue;
        RaycastResult result;
        result.object = &graphic.GetSceneObject();
        result.worldPosition = hit.worldPosition;
        result.worldNormal = hit.worldNormal;
        result.distance = hit.distance;
        result.screenPosition = screen;
        result.fromCanvas = true;
        return result;
    }
    return {};
}

RaycastResult EventSystem::RaycastScene(Vec2 screen) {
    if (!sceneEvents || !sceneRaycaster) return {};
    Camera* camera = Camera::Main();
    if (!camera) return {};
    RaycastResult result;
    uint32_t mask = sceneEventMask;
    // A PhysicsRaycaster on the camera can only narrow the mask: 0b0110 with 0b0011 leaves 0b0010.
    if (const auto* raycaster = camera->GetComponent<PhysicsRaycaster>()) mask &= raycaster->EventMask();
    SceneQuery query{camera->ScreenPointToRay(screen), camera->farClipPlane - camera->nearClipPlane, mask,
                     sceneHitsTriggers};
    if (!sceneRaycaster(query, result)) return {};
    result.screenPosition = screen;
    result.fromCanvas = false;
    return result;
}

// Any canvas hit wins over the scene, however near the scene object is.
RaycastResult EventSystem::Raycast(Vec2 screen) {
    RaycastResult canvasHit = RaycastCanvas(screen);
    return canvasHit.IsValid() ? canvasHit : RaycastScene(screen);
}

void EventSystem::ProcessPointer(const PointerInput& input) {
    PointerState& state = pointers[input.pointerId];
    PointerEventData& data = state.data;
    Vec2 screen = Screen::CanvasToScreen(input.position);
    // Runs before the position is updated, so the handlers of the old press see its last known
    // place and not the new one.
    if (input.type == PointerEventType::Down && state.pressed) Release(state);  // an up was lost

    data.pointerId = input.pointerId;
    // Must be computed before the position is overwritten. A new press has no movement, whatever
    // distance separates it from the pointer's previous one.
    data.delta = input.type == PointerEventType::Down ? Vec2{} : screen - data.position;
    data.position = screen;
    // Cast for every event type, since Release compares what is under the pointer now with what
    // was pressed.
    data.pointerCurrentRaycast = Raycast(screen);
    if (state.pressed) PressPlaneFallback(data);
    data.Reset();

    switch (input.type) {
        case PointerEventType::Down:
            // The new pointer is not marked pressed yet, so it is neither counted nor chosen as
            // the oldest.
            LetGoOfTheOldestWhenFull();
            state.pressSerial = ++pressCount;
            Press(state);
            break;
        case PointerEventType::Move:
            // A move without movement sends no drag event.
            if (state.pressed && (data.delta.x != 0 || data.delta.y != 0)) Drag(state);
            break;
        case PointerEventType::Up:
            if (state.pressed) Release(state);
            break;
    }
    ForgetReleasedPointers(input.pointerId);
}

// Makes room for one more press by ending the hold with the lowest serial. That pointer gets the
// ordinary Release, so its handlers see an up and, if dragging, an end of drag, and a click is
// still possible.
void EventSystem::LetGoOfTheOldestWhenFull() {
    size_t held = 0;
    PointerState* oldest = nullptr;
    for (auto& [id, state] : pointers) {
        if (!state.pressed) continue;
        ++held;
        if (!oldest || state.pressSerial < oldest->pressSerial) oldest = &state;
    }
    if (held >= MAX_HELD_POINTERS && oldest) Release(*oldest);
}

void EventSystem::ForgetReleasedPointers(int keep) {
    // Touch ids may be fresh numbers for every finger; released ones beyond a few are dropped.
    constexpr size_t KEPT_POINTERS = 16;
    if (pointers.size() <= KEPT_POINTERS) return;
    // Held pointers must survive because their state is needed at release. `keep` is the pointer
    // just processed, so its data can still be queried after its up.
    std::erase_if(pointers,
                  [keep](const auto& entry) { return !entry.second.pressed && entry.first != keep; });
}

// Lets a drag that began on a scene object keep a world position after the pointer leaves every
// object, by meeting the ray with the plane through the press point. The result's object stays
// unset, since nothing was hit.
void EventSystem::PressPlaneFallback(PointerEventData& data) {
    const RaycastResult& press = data.pointerPressRaycast;
    if (data.pointerCurrentRaycast.IsValid() || !press.IsValid() || press.fromCanvas) return;
    Camera* camera = Camera::Main();
    if (!camera) return;
    Ray ray = camera->ScreenPointToRay(data.position);
    float facing = Vec3::Dot(ray.direction, press.worldNormal);
    // A ray parallel to the plane has no single meeting point, and the division below would blow
    // up.
    if (std::fabs(facing) < 1e-6f) return;
    // For a press at (0, 0, 10) with normal (0, 0, -1) and a ray from the origin along +z, this is
    // -10 / -1 = 10.
    float distance = Vec3::Dot(press.worldPosition - ray.origin, press.worldNormal) / facing;
    // A negative distance means that the plane lies behind the ray's start.
    if (distance < 0) return;
    data.pointerCurrentRaycast.worldPosition = ray.GetPoint(distance);
    data.pointerCurrentRaycast.worldNormal = press.worldNormal;
    data.pointerCurrentRaycast.distance = distance;
    data.pointerCurrentRaycast.screenPosition = data.position;
}

void EventSystem::Press(PointerState& state) {
    PointerEventData& data = state.data;
    state.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    // Set again at each press and before the potential-drag call, so that a handler can turn the
    // threshold off for this press alone.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    SceneObject* over = data.pointerCurrentRaycast.object.Get();
    // Comes before the down handlers, so a field that selects itself on the press is not
    // deselected straight after.
    DeselectIfSelectionChanged(over);
    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(
        over, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    // When nothing takes the down, the click handler becomes the press target and still gets the
    // up and the click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);

    float now = Time::UnscaledTime();
    bool again = pressed && data.pointerPress.Get() == pressed && now - data.clickTime < DOUBLE_CLICK_SECONDS;
    data.clickCount = again ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;

    // Looked up apart from the press target, so the two may differ, as with a button inside a
    // scroll view.
    data.pointerDrag = ExecuteEvents::GetEventHandler<DragHandler>(over);
    Send<InitializePotentialDragHandler>(
        data.pointerDrag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Drag(PointerState& state) {
    PointerEventData& data = state.data;
    if (!data.pointerDrag) return;
    if (!data.dragging) {
        Vec2 moved = data.position - data.pressPosition;
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100,
        // which is not below 100, so the drag begins. Once `dragging` is set, coming back within
        // the threshold does not end it.
        if (data.useDragThreshold && Vec2::Dot(moved, moved) < dragThreshold * dragThreshold) return;
        Send<BeginDragHandler>(data.pointerDrag, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // A drag taken by another object cancels the press: its target gets an early up and no click.
    // When one object is both, it keeps the press and can still be clicked at release.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        Send<PointerUpHandler>(data.pointerPress, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    Send<DragHandler>(data.pointerDrag, [&](DragHandler& h) { h.OnDrag(data); });
}

// The order is up, click, end of drag. `dragging` and the targets are cleared only afterwards,
// because the handlers receive this same data and the later steps depend on it.
void EventSystem::Release(PointerState& state) {
    PointerEventData& data = state.data;
    state.pressed = false;
    Send<PointerUpHandler>(data.pointerPress, [&](PointerUpHandler& h) { h.OnPointerUp(data); });

    SceneObject* over = data.pointerCurrentRaycast.object.Get();
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);
    // The click needs the press target to be the click handler under the pointer now, so sliding
    // off before letting go cancels it. A press taken by an object that only handles downs gives
    // no click either.
    if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick) {
        Send<PointerClickHandler>(data.pointerPress, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.pointerDrag && data.dragging) {
        Send<EndDragHandler>(data.pointerDrag, [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
}

bool EventSystem::ProcessClick(std::string_view objectPath) {
    SceneObject* target = SceneObject::Find(objectPath);
    if (!target) {
        Log::Warning("Replay click: no active object at '" + std::string(objectPath) + "'", "[UI]");
        return false;
    }
    if (Click(*target)) return true;
    Log::Warning("Replay click: nothing at '" + std::string(objectPath) + "' takes a click", "[UI]");
    return false;
}

// Acts on the object directly, so one covered by another or off the screen is clicked all the
// same. Drag handlers are not involved.
bool EventSystem::Click(SceneObject& target) {
    PointerEventData data;
    data.pointerId = CLICK_POINTER_ID;
    RaycastResult hit;
    hit.object = &target;
    hit.worldPosition = target.GetTransform().Position();
    if (auto* rect = target.GetComponent<RectTransform>(); rect && rect->GetCanvas()) {
        // Must precede the reads of the rectangle and the Transform, which give the point at the
        // element's centre.
        rect->Sync();
        hit.worldPosition = target.GetTransform().TransformPoint(
            {rect->LocalRect().Center().x, rect->LocalRect().Center().y, 0});
        hit.screenPosition = rect->GetCanvas()->WorldToScreenPoint(hit.worldPosition);
        hit.fromCanvas = true;
    } else if (Camera* camera = Camera::Main()) {
        Vec3 screen = camera->WorldToScreenPoint(hit.worldPosition);
        hit.screenPosition = {screen.x, screen.y};
    }
    data.position = data.pressPosition = hit.screenPosition;
    data.pointerCurrentRaycast = data.pointerPressRaycast = hit;
    data.eligibleForClick = true;
    data.clickCount = 1;
    data.clickTime = Time::UnscaledTime();

    DeselectIfSelectionChanged(&target);
    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(
        &target, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<PointerClickHandler>(&target);
    if (!pressed) pressed = clickHandler;
    // True is returned when something took the down or can take a click, so a target that handles
    // only downs counts as clicked.
    if (!pressed) return false;
    data.pointerPress = pressed;
    data.rawPointerPress = &target;
    Send<PointerUpHandler>(data.pointerPress, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    if (pressed == clickHandler) {
        Send<PointerClickHandler>(data.pointerPress, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    return true;
}

// Null for an id not seen yet or already forgotten. A released pointer still has data until it is
// dropped.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.pressed;
}

// Answers from the pointer's last event, without a new ray cast, so an object that has since moved
// under a still pointer is not noticed.
bool EventSystem::IsPointerOverCanvas(int pointerId) const {
    const PointerEventData* data = Pointer(pointerId);
    return data && data->pointerCurrentRaycast.IsValid() && data->pointerCurrentRaycast.fromCanvas;
}

bool EventSystem::IsPointerOverObject(int pointerId) const {
    const PointerEventData* data = Pointer(pointerId);
    return data && data->pointerCurrentRaycast.IsValid();
}

void EventSystem::SetSelected(SceneObject* object) {
    if (selected.Get() == object) return;
    BaseEventData data;
    // Copied because `selected` is replaced before the handlers run; OnDeselect therefore already
    // sees the new selection.
    Ref<SceneObject> previous = selected;
    selected = object;
    Send<DeselectHandler>(previous, [&](DeselectHandler& h) { h.OnDeselect(data); });
    Send<SelectHandler>(selected, [&](SelectHandler& h) { h.OnSelect(data); });
}

// Pressing the selected object's own child keeps the selection, as the handler lookup climbs to
// the parent. This only clears; selecting the new object is left to others.
void EventSystem::DeselectIfSelectionChanged(SceneObject* pressedObject) {
    SceneObject* selectHandler = ExecuteEvents::GetEventHandler<SelectHandler>(pressedObject);
    if (selectHandler != selected.Get()) SetSelected(nullptr);
}

bool EventSystem::WantsTextInput() const {
    SceneObject* object = selected.Get();
    return object && ExecuteEvents::CanHandle<TextInputHandler>(*object);
}

void EventSystem::QueueText(std::string utf8) {
    // Empty text is dropped because DeliverText takes an entry with empty text for a key.
    if (!utf8.empty()) queuedText.push_back({std::move(utf8)});
}

void EventSystem::QueueKey(EditKey key) {
    queuedText.push_back({"", key});
}

void EventSystem::DeliverText() {
    // The queue is moved out first, so anything a handler queues waits for the next delivery and
    // does not disturb this loop.
    auto events = std::move(queuedText);
    queuedText.clear();
    for (const TextEvent& e : events) {
        // `selected` is read again for each entry, so after a key that changes the selection the
        // rest goes to the new object.
        Send<TextInputHandler>(selected, [&](TextInputHandler& h) {
            if (e.text.empty()) {
                h.OnEditKey(e.key);
            } else {
                h.OnTextInput(e.text);
            }
        });
    }
}

}  // namespace engine
