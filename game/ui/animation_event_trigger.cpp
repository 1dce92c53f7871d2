/*
 * Runs the calls bound in data first, then the one set in code.
 */
#include "game/ui/animation_event_trigger.h"

void AnimationEventTrigger::TriggerEvent() {
    actionEvent.Invoke();
    if (sysActionEvent) sysActionEvent(&GetSceneObject());
}
