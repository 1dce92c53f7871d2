// Which materials may share one instanced draw: those that differ at most in their main colour.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/map_node_pool.h"

namespace engine {

class Material;

// Renderers that took their own copy of a material to tint it (GetMaterial()->SetColor) would
// otherwise each cost a draw call; the colour travels with each instance instead, so copies that
// only differ in the main colour get the same key. Keys are small integers, stable while the process runs.
class MaterialBatchKeys {
public:
    // Room for every signature kept, so that animated materials never grow the table mid-level,
    // and entries for materials first drawn mid-level (copies made to tint one renderer).
    MaterialBatchKeys();
    uint32_t KeyOf(const Material& material, uint64_t frame);
    // Forgets materials not asked about since `oldestFrame` (copies die with their renderers).
    void Prune(uint64_t oldestFrame);
    size_t CachedMaterials() const { return byMaterial.size(); }

private:
    static constexpr size_t MAX_SIGNATURES = 4096;
    static constexpr size_t MATERIALS_WITH_ROOM = 1024;
    // A level draws up to about 80 materials of its own (tinted copies of pooled items among them).
    static constexpr size_t SPARE_MATERIALS = 256;
    static constexpr size_t SPARE_SIGNATURES = 64;
    static constexpr size_t SIGNATURE_ROOM = 256;  // bytes; most signatures are shorter
    struct Entry {
        uint64_t version = 0;
        uint32_t key = 0;
        uint64_t lastFrame = 0;
    };
    using ByMaterial = std::unordered_map<uint64_t, Entry>;
    using BySignature = std::unordered_map<std::string, uint32_t>;
    static void Signature(const Material& material, std::string& out);

    ByMaterial byMaterial;  // by material id
    BySignature bySignature;
    // Entries of forgotten materials and signatures, reused for new ones (copies made for a
    // tint, animated properties).
    MapNodePool<ByMaterial> spareMaterials;
    MapNodePool<BySignature> spareSignatures;
    std::string signature;  // reused, so a material seen again under a known signature allocates nothing
};

}  // namespace engine
