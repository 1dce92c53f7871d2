// Animatable properties made from the type registry, so a module that cannot depend on this one
// still has its components' fields and setters animated: "SpriteRenderer.color" writes the
// registered field "color", "SkinnedMeshRenderer.blendShapeWeights" with an index writes one
// element of a number list, "MeshRenderer.SetMaterialAlpha" calls a one-argument method.
#pragma once

#include <optional>
#include <string_view>

#include "engine/anim/animatable_property.h"

namespace engine::anim_format {

// None when `name` is not "<component type>.<field or method>" of a registered component, or
// the field holds nothing a curve can write (text, references, assets).
std::optional<AnimatableProperty> ReflectedProperty(std::string_view name);

}  // namespace engine::anim_format
