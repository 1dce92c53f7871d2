/*
 * Turns a clip name into a finished sound. RenderEffect looks the name up in a table of recipe
 * functions, runs the match and hands the raw signal to Finish, which gives the effects one shared
 * top end, loudness and set of edge fades. The spray loop bypasses Finish and keeps the level its
 * own recipe set.
 */
#include "tools/sound_synth/effects.h"

#include <functional>
#include <map>
#include <string>

namespace synth {

namespace {

constexpr float EFFECT_PEAK = 0.89f;  // -1 dBFS

constexpr double TOP_CUTOFF = 12000.0;

// The order matters: filtering changes the peak, so Normalize must come after both passes, and the
// fades come last because they only lower samples and cannot push the clip past `peak`.
Signal Finish(Signal s, float peak = EFFECT_PEAK) {
    LowPass(s, TOP_CUTOFF);
    LowPass(s, TOP_CUTOFF);  // twice: a steeper slope
    Normalize(s, peak);
    FadeEdges(s, 0.001, 0.01);
    return s;
}

}  // namespace

Signal RenderEffect(std::string_view name) {
    // Built once, on the first call. The transparent std::less<> lets find take the string_view
    // without building a std::string.
    static const std::map<std::string, std::function<Signal()>, std::less<>> RECIPES = {
        {"SFX_SONIC_BRAND", SonicBrand},
        {"WIN", Win},
        {"CHEER", Cheer},
        {"THUMBS", Thumbs},
        {"LOSE", Lose},
        {"UI_ACCEPT", UiAccept},
        {"UI_BACK", UiBack},
        {"UI_RESET", UiReset},
        {"SFX_FAILED", Failed},
        {"SFX_SUCCESS", Success},
        {"SFX_IMPACT_1", [] { return Impact(1); }},
        {"SFX_IMPACT_2", [] { return Impact(2); }},
        {"SFX_IMPACT_3", [] { return Impact(3); }},
        {"SFX_POP_BUBBLE", PopBubble},
        {"SFX_RECEIVE_CASH", ReceiveCash},
        {"SFX_COLLECT_1", [] { return Collect(1); }},
        {"SFX_COLLECT_2", [] { return Collect(2); }},
        {"SFX_COLLECT_3", [] { return Collect(3); }},
        {"SFX_COLLECT_4", [] { return Collect(4); }},
        {"SFX_WHOOSH_1", [] { return Whoosh(1); }},
        {"SFX_WHOOSH_2", [] { return Whoosh(2); }},
        {"SFX_WHOOSH_3", [] { return Whoosh(3); }},
        {"SFX_WHOOSH_4", [] { return Whoosh(4); }},
        {"SFX_SPRING_BOUNCE", SpringBounce},
        {"SFX_FAN", Fan},
        {"SFX_COINS_1", Coins},
        {"SFX_HIT_1", [] { return Hit(1); }},
        {"SFX_HIT_2", [] { return Hit(2); }},
        {"SFX_HIT_3", [] { return Hit(3); }},
        {"SFX_PICKUP_1", [] { return Pickup(1); }},
        {"SFX_PICKUP_2", [] { return Pickup(2); }},
        {"SFX_PICKUP_3", [] { return Pickup(3); }},
        {"SFX_PLANT_1", [] { return Plant(1); }},
        {"SFX_PLANT_2", [] { return Plant(2); }},
        {"SFX_PLANT_3", [] { return Plant(3); }},
        {"SFX_WATER_LOOP", WaterLoop},
    };
    auto it = RECIPES.find(name);
    // Returns before Finish; WriteOne in main.cpp treats the empty signal as a failure.
    if (it == RECIPES.end()) return {};
    Signal s = it->second();
    // The spray loop must keep its exact ends to loop without a seam.
    return name == "SFX_WATER_LOOP" ? s : Finish(std::move(s));
}

}  // namespace synth
