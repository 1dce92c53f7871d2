/*
 * Turns the settings document into gravity and a collision matrix, checking each value before it
 * is used. Parsing starts from the defaults and overwrites only what the document names. The first
 * bad entry throws through Fail, so a caller never receives half-read settings.
 */
#include "engine/physics/physics_settings.h"

#include <cmath>
#include <string>

#include "engine/core/data_loader.h"
#include "engine/core/layers.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& fileName, const std::string& where, const std::string& what) {
    throw DataError(fileName + ": " + where + ": " + what);
}

Vec3 ReadGravity(const Json& value, const std::string& fileName) {
    // The size must match exactly; a two-component vector is refused rather than padded with zero.
    if (!value.is_array() || value.size() != 3)
        Fail(fileName, "gravity", "expected [x, y, z], got " + value.dump());
    Vec3 g;
    for (int i = 0; i < 3; ++i) {
        const Json& c = value[static_cast<size_t>(i)];
        if (!c.is_number() || !std::isfinite(c.get<double>()))
            Fail(fileName, "gravity", "expected three finite numbers, got " + value.dump());
        g[i] = c.get<float>();
    }
    return g;
}

// A layer by name, or by number for the layers that have none.
int ReadLayer(const Json& value, const std::string& fileName, const std::string& where) {
    // A number such as 2.5 is not an integer, so it falls through to the string check and is
    // refused there.
    if (value.is_number_integer()) {
        long long n = value.get<long long>();
        // The range is checked before narrowing to int: 4294967296 cut to 32 bits would otherwise
        // pass as layer 0.
        if (n < 0 || n >= CollisionMatrix::LAYER_COUNT)
            Fail(fileName, where, "layer number out of 0..31: " + value.dump());
        return static_cast<int>(n);
    }
    if (!value.is_string()) Fail(fileName, where, "expected a layer name, got " + value.dump());
    int layer = Layers::NameToLayer(value.get<std::string>());
    if (layer < 0) Fail(fileName, where, "no layer is named \"" + value.get<std::string>() + "\"");
    return layer;
}

void ReadIgnoredPairs(const Json& value, const std::string& fileName, CollisionMatrix& matrix) {
    if (!value.is_array()) Fail(fileName, "ignoreCollisions", "expected a list of [layer, layer] pairs");
    for (size_t i = 0; i < value.size(); ++i) {
        // Builds the path shown in errors: a bad first layer in the second pair is reported at
        // ignoreCollisions[1][0].
        std::string where = "ignoreCollisions[" + std::to_string(i) + "]";
        const Json& pair = value[i];
        if (!pair.is_array() || pair.size() != 2)
            Fail(fileName, where, "expected [layer, layer], got " + pair.dump());
        int a = ReadLayer(pair[0], fileName, where + "[0]");
        int b = ReadLayer(pair[1], fileName, where + "[1]");
        // Entries only ever switch a pair off, so a repeated pair changes nothing and the order of
        // the list does not matter.
        matrix.Set(a, b, false);
    }
}

}  // namespace

PhysicsSettings PhysicsSettings::Parse(const Json& doc, const std::string& fileName) {
    if (!doc.is_object())
        Fail(fileName, "(top)", "expected an object with \"gravity\" and \"ignoreCollisions\"");
    PhysicsSettings settings;
    for (const auto& [key, value] : doc.items()) {
        if (key == "gravity") {
            settings.gravity = ReadGravity(value, fileName);
        } else if (key == "ignoreCollisions") {
            ReadIgnoredPairs(value, fileName, settings.matrix);
        } else {
            // Unknown keys are errors, so a misspelt "gravty" is reported instead of silently
            // leaving the default gravity.
            Fail(fileName, key, "unknown setting (known: gravity, ignoreCollisions)");
        }
    }
    return settings;
}

PhysicsSettings PhysicsSettings::Load(const std::filesystem::path& assetsDir) {
    // The physics world passes an empty path when no engine exists; it then runs on the defaults.
    if (assetsDir.empty()) return {};
    std::filesystem::path file = assetsDir / "settings" / "physics.json";
    if (!std::filesystem::exists(file)) return {};
    return Parse(DataLoader::ParseFile(file), file.string());
}

}  // namespace engine
