// The JSON form of animation clips: read (with errors naming the place) and written back.
#pragma once

namespace engine::anim_format {

// Registers the data asset type "AnimationClip" and its records (curves, keys, events).
void RegisterClipType();

}  // namespace engine::anim_format
