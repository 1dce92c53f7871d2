// The JSON form of animation clips: read (with errors naming the place) and written back.
#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/core/load_context.h"

namespace engine::anim_format {

// Marks a clip whose length is still to be taken from its keys and events.
constexpr float LENGTH_FROM_CONTENT = -1.0f;

// One top-level member of a clip object ("length", "loop", "curves", "events").
void ReadClipMember(AnimationClip& clip, std::string_view key, const Json& value, LoadContext& ctx);
// A whole clip object, as written inline in a controller's state.
void ReadClip(const Json& doc, AnimationClip& clip, LoadContext& ctx);
// Once every member is read: fills in the length and checks times against it.
void FinishClip(AnimationClip& clip, LoadContext& ctx);
Json WriteClip(const AnimationClip& clip);
Json WriteClipMember(const AnimationClip& clip, std::string_view key);

// Registers the data asset type "AnimationClip".
void RegisterClipType();

}  // namespace engine::anim_format
