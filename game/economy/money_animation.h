// A single money icon that flies once to a point and then removes itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"

// For scene events; a second FlyToPos during a flight is ignored.
class MoneyAnimation : public engine::Component {
public:
    engine::Ref<engine::RectTransform> tfRect;

    void FlyToPos(engine::Vec2 from, engine::Vec2 pos);
    bool IsFlying() const { return isFlying; }

private:
    engine::Routine FlightRoutine(engine::Vec2 pos);

    bool isFlying = false;
    float randomDistance = 300;
    float timer = 1;
};
