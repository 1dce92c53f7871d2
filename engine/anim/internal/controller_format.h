// The JSON form of animator controllers: read (with errors naming the place), linked (names
// resolved to indices, checked against each other) and written back.
#pragma once

#include <string_view>

#include "engine/anim/animator_controller.h"
#include "engine/core/load_context.h"

namespace engine::anim_format {

// One top-level member ("parameters", "states", "transitions", "defaultState").
void ReadControllerMember(AnimatorController& controller, std::string_view key, const Json& value,
                          LoadContext& ctx);
// Once every member is read: resolves state and parameter names and checks the transitions.
void LinkController(AnimatorController& controller, LoadContext& ctx);
Json WriteControllerMember(const AnimatorController& controller, std::string_view key);

// Registers the data asset type "AnimatorController".
void RegisterControllerType();

}  // namespace engine::anim_format
