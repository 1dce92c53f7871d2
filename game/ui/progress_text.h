// A progress label kept for templates that carry one; it shows nothing by itself.
#pragma once

#include "engine/core/component.h"

class ProgressText : public engine::Component {
public:
    void Show() {}
    void Hide() {}
    void SetText(int /*value*/, int /*maxValue*/) {}
};
