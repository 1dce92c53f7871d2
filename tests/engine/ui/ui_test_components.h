// Components the canvas tests hang on objects to see which events arrive where.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace engine::test {

// Writes "<object>:<event>" into a shared log for every pointer event it takes.
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    PointerEventData last;

    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* what, PointerEventData& e) {
        last = e;
        if (log) log->push_back(Name() + ":" + what);
    }
};

// Methods bound by name in data: plain ones (through the type registry) and one that takes the
// pointer event (through EventMethods).
class BoundTarget : public Component {
public:
    int clicks = 0;
    int sum = 0;
    std::string said;
    std::vector<Vec3> pressPoints;
    std::vector<Vec3> currentPoints;

    void OnClicked() { ++clicks; }
    void Add(int n) { sum += n; }
    void Say(const std::string& s) { said = s; }
    void OnPointerDown(BaseEventData& data) { Record(data); }
    void OnDrag(PointerEventData& data) { Record(data); }

private:
    void Record(BaseEventData& data) {
        auto* pointer = dynamic_cast<PointerEventData*>(&data);
        if (!pointer) return;
        pressPoints.push_back(pointer->pointerPressRaycast.worldPosition);
        currentPoints.push_back(pointer->pointerCurrentRaycast.worldPosition);
    }
};

void RegisterUiTestTypes();

}  // namespace engine::test
