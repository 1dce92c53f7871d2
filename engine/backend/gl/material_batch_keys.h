// Which materials may share one instanced draw: those that differ at most in their main colour.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class Material;

// Renderers that took their own copy of a material to tint it (GetMaterial()->SetColor) would
// otherwise each cost a draw call; the colour travels with each instance instead, so copies that
// only differ in the main colour get the same key. Keys are small integers, stable while the process runs.
class MaterialBatchKeys {
public:
    uint32_t KeyOf(const Material& material, uint64_t frame);
    // Forgets materials not asked about since `oldestFrame` (copies die with their renderers).
    void Prune(uint64_t oldestFrame);
    size_t CachedMaterials() const { return byMaterial.size(); }

private:
    static constexpr size_t MAX_SIGNATURES = 4096;
    struct Entry {
        uint64_t version = 0;
        uint32_t key = 0;
        uint64_t lastFrame = 0;
    };
    static void Signature(const Material& material, std::string& out);

    std::unordered_map<uint64_t, Entry> byMaterial;  // by material id
    std::unordered_map<std::string, uint32_t> bySignature;
    std::string signature;  // reused, so a material seen again under a known signature allocates nothing
};

}  // namespace engine
