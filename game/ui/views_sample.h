// Drives the views sample (assets/samples/views): pushes and pops views on a timetable, so the
// show and hide animations and the full-screen walks can be watched without touching the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/ui/ui_layer.h"

enum class ViewsSampleAction : int32_t { PUSH = 0, POP = 1, CONFETTI = 2, WAIT = 3 };

// After `delay` seconds of real time: push the template `path` on `layer`, pop `layer`, fire the
// confetti, or nothing (WAIT, a pause before the next step).
struct ViewsSampleStep {
    float delay = 1.0f;
    ViewsSampleAction action = ViewsSampleAction::PUSH;
    std::string path;
    UILayer layer = UILayer::FOREGROUND;
};

class ViewsSample : public engine::Component {
public:
    std::vector<ViewsSampleStep> steps;
    bool loop = true;  // start over once the last step ran

    void Start() override;

private:
    engine::Routine Play();
    void Run(const ViewsSampleStep& step);
};

void RegisterViewsSampleTypes();
