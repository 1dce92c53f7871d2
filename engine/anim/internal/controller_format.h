// The JSON form of animator controllers: read (with errors naming the place), linked (names
// resolved to indices, checked against each other) and written back.
#pragma once

namespace engine::anim_format {

// Registers the data asset type "AnimatorController" and its records (parameters, states,
// conditions, transitions).
void RegisterControllerType();

}  // namespace engine::anim_format
