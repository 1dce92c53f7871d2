#include "game/audio/sound_trigger.h"

#include "game/audio/sound_system.h"
#include "game/platform/game_application.h"

void SoundTrigger::TriggerSFX() {
    if (soundID != SoundIDs::EMPTY) {
        if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(soundID);
    }
    if (!shouldTriggerHaptic) return;
    // The road GameSystem.TriggerHaptic takes; the sound system sits below the game system, so it
    // goes to the platform implementation itself.
    if (auto* platform = Quillo::GameApplication::PlatformImplementation())
        platform->GenerateHapticFeedback(hapticType);
}
