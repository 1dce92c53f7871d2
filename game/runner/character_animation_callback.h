// Receives the animation events of the runner's model and hands them to the character.
#pragma once

#include "engine/core/object.h"
#include "game/runner/level_item.h"

namespace Drizzle {

class Character;

class CharacterAnimationCallback : public LevelItem {
public:
    engine::Ref<Character> _char;

    void OnLeftFootprint();
    void OnRightFootprint();
    void OnFallDown();
};

}  // namespace Drizzle
