// The floating text of an in-level notification (a label under a world-space canvas).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"

class TextNotificationItem : public engine::Component {
public:
    engine::Ref<engine::Label> txtNotification;

    void OnShowNotification(const std::string& txt, engine::Color color);
};
