// A line telling the person at the gesture scene what the library holds and whether it is saved.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"
#include "game/gestures/regconizer_generator.h"

class GestureLibraryStatus : public engine::Component {
public:
    engine::Ref<RegconizerGenerator> generator;
    engine::Ref<engine::Label> label;

    // Rewrites the line only when the counts or the saved state change.
    void Update() override;

private:
    size_t shownExamples = SIZE_MAX;
    bool shownChanged = false;
    bool everChanged = false;
};
