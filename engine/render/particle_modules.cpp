/*
 * Sets and samples a value that is fixed or drawn between two bounds.
 */
#include "engine/render/particle_modules.h"

namespace engine {

void MinMaxFloat::SetConstant(float value) {
    mode = MinMaxMode::Constant;
    constantMin = value;
    constantMax = value;
}

float MinMaxFloat::Evaluate(RandomStream& random) const {
    if (mode == MinMaxMode::Constant) return constantMax;
    return random.Range(constantMin, constantMax);
}

float MinMaxFloat::Max() const {
    // The bounds may come in either order: 5 and 2 give 5.
    return mode == MinMaxMode::Constant ? constantMax : std::max(constantMin, constantMax);
}

}  // namespace engine
