// Recipes of the game's sound effects, one per clip name of sound_list.h (all but the music).
#pragma once

#include <string_view>

#include "tools/sound_synth/dsp.h"

namespace synth {

// The finished mono clip; empty for a name that has no recipe.
Signal RenderEffect(std::string_view name);

// Feedback and jingles: brand, win, lose, cheer, thumbs, UI, success, failure.
Signal SonicBrand();
Signal Win();
Signal Cheer();
Signal Thumbs();
Signal Lose();
Signal UiAccept();
Signal UiBack();
Signal UiReset();
Signal Failed();
Signal Success();

// Money: cash register, coins, collect sparkles (variant 1...4).
Signal ReceiveCash();
Signal Coins();
Signal Collect(int variant);

// The world: impacts, hits, whooshes, spring, fan, bubble, water pickups, plants, spray loop.
Signal Impact(int variant);
Signal Hit(int variant);
Signal Whoosh(int variant);
Signal SpringBounce();
Signal Fan();
Signal PopBubble();
Signal Pickup(int variant);
Signal Plant(int variant);
Signal WaterLoop();

}  // namespace synth
