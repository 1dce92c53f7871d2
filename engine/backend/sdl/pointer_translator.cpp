/*
 * Keeps a list of the presses in progress and turns SDL events into pointer events against it. A
 * down adds an entry and picks its id, moves and ups look the entry up by source and SDL id, and
 * an up removes it. Events with no matching press give nothing. Mapping to canvas units needs the
 * window size set here to match the size held by Screen.
 */
#include "engine/backend/sdl/pointer_translator.h"

#include <algorithm>

#include "engine/core/screen.h"

namespace engine {

Vec2 PointerTranslator::WindowToCanvas(Vec2 point) const {
    // Window points to drawable pixels (they differ on high-DPI screens), flipped to the
    // screen's bottom-left origin, then into canvas units as the UI maps them.
    float sx = window.x > 0 ? static_cast<float>(Screen::Width()) / window.x : 1.0f;
    float sy = window.y > 0 ? static_cast<float>(Screen::Height()) / window.y : 1.0f;
    // With a 540 x 960 window on a 1080 x 1920 drawable both scales are 2, so point (100, 200)
    // becomes screen (200, 1520).
    Vec2 screen{point.x * sx, static_cast<float>(Screen::Height()) - point.y * sy};
    return Screen::ScreenToCanvas(screen);
}

// The result points into the vector, so it must not be used after an entry is added or removed.
PointerTranslator::Pressed* PointerTranslator::Find(Source source, int64_t sdlId) {
    auto it = std::find_if(pressed.begin(), pressed.end(),
                           [&](const Pressed& p) { return p.source == source && p.sdlId == sdlId; });
    return it == pressed.end() ? nullptr : &*it;
}

int PointerTranslator::FreeId() const {
    // Ends because the list is finite: with ids 0 and 2 held, the result is 1.
    for (int id = 0;; ++id) {
        bool taken =
            std::any_of(pressed.begin(), pressed.end(), [id](const Pressed& p) { return p.pointerId == id; });
        if (!taken) return id;
    }
}

std::vector<PointerInput> PointerTranslator::Down(Source source, int64_t sdlId, Vec2 canvas) {
    // Up erases the entry p points to, which is fine here because the position is passed by value.
    // The freed id can be handed out again at once by FreeId.
    std::vector<PointerInput> out;
    // A second down without an up (a lost release) ends the first press.
    if (Pressed* p = Find(source, sdlId)) out = Up(source, sdlId, p->position);
    int id = FreeId();
    pressed.push_back({source, sdlId, id, canvas});
    out.push_back({PointerEventType::Down, id, canvas});
    return out;
}

std::vector<PointerInput> PointerTranslator::Move(Source source, int64_t sdlId, Vec2 canvas) {
    Pressed* p = Find(source, sdlId);
    if (!p) return {};
    p->position = canvas;
    return {{PointerEventType::Move, p->pointerId, canvas}};
}

std::vector<PointerInput> PointerTranslator::Up(Source source, int64_t sdlId, Vec2 canvas) {
    Pressed* p = Find(source, sdlId);
    if (!p) return {};
    // Built before the erase, while p still points to a live entry.
    PointerInput up{PointerEventType::Up, p->pointerId, canvas};
    std::erase_if(pressed, [&](const Pressed& q) { return q.source == source && q.sdlId == sdlId; });
    return {up};
}

std::vector<PointerInput> PointerTranslator::Translate(const SDL_Event& e) {
    auto mouse = [this](int x, int y) {
        return WindowToCanvas({static_cast<float>(x), static_cast<float>(y)});
    };
    // SDL gives finger positions as fractions of the window, so 0.5 across a 540 point window is
    // 270 before mapping.
    auto finger = [this](float x, float y) { return WindowToCanvas({x * window.x, y * window.y}); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
            return Down(Source::Mouse, 0, mouse(e.button.x, e.button.y));
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
            return Up(Source::Mouse, 0, mouse(e.button.x, e.button.y));
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return {};
            return Move(Source::Mouse, 0, mouse(e.motion.x, e.motion.y));
        case SDL_FINGERDOWN:
            return Down(Source::Finger, e.tfinger.fingerId, finger(e.tfinger.x, e.tfinger.y));
        case SDL_FINGERMOTION:
            return Move(Source::Finger, e.tfinger.fingerId, finger(e.tfinger.x, e.tfinger.y));
        case SDL_FINGERUP:
            return Up(Source::Finger, e.tfinger.fingerId, finger(e.tfinger.x, e.tfinger.y));
        default:
            return {};
    }
}

std::vector<PointerInput> PointerTranslator::ReleaseAll() {
    std::vector<PointerInput> out;
    // Once the list is empty, a real release that still turns up finds no entry and adds no second
    // up.
    for (const Pressed& p : pressed) out.push_back({PointerEventType::Up, p.pointerId, p.position});
    pressed.clear();
    return out;
}

}  // namespace engine
