/*
 * Relays the model's animation events to the character and drops them when _char is empty; a fall
 * only sets isDissapear, just as OnDissapear() does.
 */
#include "game/runner/character_animation_callback.h"

#include "game/runner/character.h"

namespace Drizzle {

void CharacterAnimationCallback::OnLeftFootprint() {
    if (Character* character = _char.Get()) character->OnLeftFootprint();
}

void CharacterAnimationCallback::OnRightFootprint() {
    if (Character* character = _char.Get()) character->OnRightFootprint();
}

void CharacterAnimationCallback::OnFallDown() {
    if (Character* character = _char.Get()) character->isDissapear = true;
}

}  // namespace Drizzle
