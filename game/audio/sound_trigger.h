// Plays one sound and one haptic when a scene event (a button, an animation event) calls it.
#pragma once

#include "engine/core/component.h"
#include "game/audio/sound_ids.h"
#include "game/platform/ui_feedback_type.h"

class SoundTrigger : public engine::Component {
public:
    SoundIDs soundID = SoundIDs::EMPTY;
    bool shouldTriggerHaptic = false;
    Quillo::UIFeedbackType hapticType = Quillo::UIFeedbackType::ImpactLight;

    void TriggerSFX();
};
