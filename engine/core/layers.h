// The 32 named layers of scene objects, from assets/settings/layers.json.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int COUNT = 32;

    // {"layers": ["Default", "TransparentFX", ...]} — up to 32 names, index is the layer number.
    // Throws DataError naming the file on a malformed list; a missing file keeps the defaults.
    static void Load(const std::filesystem::path& assetsDir);
    static void ResetToDefaults();
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Bit mask of the named layers; unknown names are left out.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Whether `mask` has the bit of `layer`; never for a number outside 0..31.
    static constexpr bool InMask(int layer, uint32_t mask) {
        return layer >= 0 && layer < COUNT && (mask & (1u << layer)) != 0;
    }
};

}  // namespace engine
