// Interfaces a component implements to take pointer events; the event system finds them by
// dynamic_cast on the object hit and its parents, nearest first.
#pragma once

#include <string>

#include "engine/ui/pointer_event_data.h"

namespace engine {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    // Sent to the object that took the press, wherever the pointer is now.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    // Up over the same object that took the press, without a drag taken by another object between.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    // At the press, on the object that would take a drag (scroll views stop their motion here).
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    // Each move of a pressed pointer once dragging has begun.
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    // The event system made this object the selected one (an input field that was tapped).
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

// Keys an input field acts on beside typed text.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit, Cancel };

class TextInputHandler {
public:
    virtual ~TextInputHandler() = default;
    // Typed text (UTF-8), sent to the selected object.
    virtual void OnTextInput(const std::string& text) = 0;
    virtual void OnEditKey(EditKey key) = 0;
};

}  // namespace engine
