// The physics settings file, assets/settings/physics.json: gravity and the layer pairs that never
// touch. Format and rules: docs/physics.md.
#pragma once

#include <filesystem>

#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/physics/collision_matrix.h"

namespace engine {

struct PhysicsSettings {
    static constexpr Vec3 DEFAULT_GRAVITY{0.0f, -9.81f, 0.0f};

    Vec3 gravity = DEFAULT_GRAVITY;
    CollisionMatrix matrix;

    // Reads <assetsDir>/settings/physics.json; a missing file gives the defaults. Layer names are
    // those of the layers already loaded (engine/core/layers.h). Throws DataError naming the file
    // and the entry that is wrong.
    static PhysicsSettings Load(const std::filesystem::path& assetsDir);
    static PhysicsSettings Parse(const Json& doc, const std::string& fileName);
};

}  // namespace engine
