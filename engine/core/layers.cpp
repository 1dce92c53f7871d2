/*
 * Keeps one process-wide table of layer names, in which a name's position is both its layer number
 * and its bit in a mask. Loading first resets the table to the built-in names and then replaces it
 * from the settings file, if there is one. Lookups read the same table, so they follow later loads
 * and renames.
 */
#include "engine/core/layers.h"

#include "engine/core/data_loader.h"
#include "engine/core/reflection.h"

namespace engine {

namespace {
std::array<std::string, Layers::COUNT>& Names() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

void Layers::ResetToDefaults() {
    auto& n = Names();
    n.fill("");
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

void Layers::Load(const std::filesystem::path& assetsDir) {
    std::filesystem::path file = assetsDir / "settings" / "layers.json";
    ResetToDefaults();
    if (!std::filesystem::exists(file)) return;
    Json doc = DataLoader::ParseFile(file);
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array() ||
        doc["layers"].size() > COUNT) {
        throw DataError(file.string() + ": layers: expected a list of at most 32 layer names");
    }
    auto& n = Names();
    // Cleared again so that a short list leaves the remaining layers unnamed: with three names in
    // the file, layers 4 and 5 lose their defaults.
    n.fill("");
    for (size_t i = 0; i < doc["layers"].size(); ++i) {
        const Json& v = doc["layers"][i];
        if (!v.is_string())
            throw DataError(file.string() + ": layers[" + std::to_string(i) + "]: expected a name");
        n[i] = v.get<std::string>();
    }
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold "", so an empty name would otherwise match the first of them, layer 3 in
    // the defaults.
    if (name.empty()) return -1;
    const auto& n = Names();
    // When two layers share a name, the lower number wins.
    for (int i = 0; i < COUNT; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= COUNT) return {};
    return Names()[layer];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= COUNT) return;
    Names()[layer] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        // The check keeps -1 out of the shift, which would be undefined. "Default" and "UI" give 1
        // | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
