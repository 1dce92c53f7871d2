/*
 * Gives materials that differ at most in their main colour the same small integer, by writing
 * their other properties into a byte string and numbering the distinct strings. KeyOf looks a
 * material up by id and rebuilds its string only when the version has changed. Prune drops idle
 * materials and, past a limit, both tables. New entries in either table come through pools that
 * the constructor fills.
 */
#include "engine/backend/gl/material_batch_keys.h"

#include <cstring>
#include <iterator>

#include "engine/render/material.h"

namespace engine {

namespace {

void AppendBytes(std::string& out, const void* data, size_t size) {
    out.append(static_cast<const char*>(data), size);
}

void AppendFloat(std::string& out, float value) {
    AppendBytes(out, &value, sizeof value);
}

// The closing zero byte keeps neighbouring names apart: without it "AB", "C" and "A", "BC" would
// write the same bytes.
void AppendName(std::string& out, const std::string& name) {
    out += name;
    out += '\0';
}

}  // namespace

void MaterialBatchKeys::Signature(const Material& m, std::string& s) {
    s.clear();
    AppendName(s, m.ShaderName());
    int blend = static_cast<int>(m.Blend());
    int queue = m.RenderQueue();
    AppendBytes(s, &blend, sizeof blend);
    AppendBytes(s, &queue, sizeof queue);
    s += m.DoubleSided() ? 'd' : 's';
    for (const std::string& k : m.Keywords()) AppendName(s, k);
    s += '|';
    for (const auto& [name, value] : m.Floats()) {
        AppendName(s, name);
        AppendFloat(s, value);
    }
    for (const auto& [name, value] : m.Vectors()) {
        AppendName(s, name);
        AppendBytes(s, &value, sizeof value);
    }
    for (const auto& [name, value] : m.Colors()) {
        if (name == Material::COLOR) continue;
        AppendName(s, name);
        AppendBytes(s, &value, sizeof value);
    }
    for (const auto& [name, slot] : m.Textures()) {
        AppendName(s, name);
        // The texture's identity, not its address: a freed texture's address can come back.
        uint64_t id = slot.texture ? slot.texture->Id() : 0;
        AppendBytes(s, &id, sizeof id);
        AppendBytes(s, &slot.scale, sizeof slot.scale);
        AppendBytes(s, &slot.offset, sizeof slot.offset);
    }
}

MaterialBatchKeys::MaterialBatchKeys() {
    signature.reserve(SIGNATURE_ROOM);
    bySignature.reserve(MAX_SIGNATURES + 1);
    byMaterial.reserve(MATERIALS_WITH_ROOM);
    spareMaterials.Prefill(byMaterial, SPARE_MATERIALS, MapNodePool<ByMaterial>::LargestKey, [](Entry&) {});
    spareSignatures.Prefill(
        bySignature, SPARE_SIGNATURES,
        [](size_t i) {
            // Each key carries its index, so no two are equal and each gets a node of its own in
            // the map.
            std::string key(SIGNATURE_ROOM, '\0');
            std::memcpy(key.data() + 1, &i, sizeof i);
            return key;
        },
        [](uint32_t&) {});
}

uint32_t MaterialBatchKeys::KeyOf(const Material& material, uint64_t frame) {
    auto found = byMaterial.find(material.Id());
    if (found == byMaterial.end()) {
        found = spareMaterials.Insert(byMaterial, material.Id());
        // A reused node may still hold a forgotten material's key; zeroing it forces a fresh
        // signature below.
        found->second = {};
    }
    Entry& entry = found->second;
    entry.lastFrame = frame;
    if (entry.key != 0 && entry.version == material.Version()) return entry.key;
    Signature(material, signature);
    auto known = bySignature.find(signature);
    if (known == bySignature.end()) {
        // Numbers start at 1 because 0 marks an entry without a key. Signatures are only ever
        // removed all together, so size plus one is never a number still in use.
        uint32_t key = static_cast<uint32_t>(bySignature.size() + 1);
        known = spareSignatures.Insert(bySignature, signature);
        known->second = key;
    }
    entry.key = known->second;
    entry.version = material.Version();
    return entry.key;
}

void MaterialBatchKeys::Prune(uint64_t oldestFrame) {
    // Animated properties (a dissolve amount) make a new signature every frame; start afresh
    // once that has piled up. Keys only need to agree within one frame.
    if (bySignature.size() > MAX_SIGNATURES) {
        // Both tables go together: numbering restarts at 1, so a material entry kept from before
        // could share its old key with an unrelated new signature.
        spareSignatures.Clear(bySignature);
        spareMaterials.Clear(byMaterial);
        return;
    }
    // With oldestFrame 100, a material last asked about in frame 99 goes and one from frame 100
    // stays. Its signature remains, so if it returns unchanged it gets the same key.
    for (auto it = byMaterial.begin(); it != byMaterial.end();)
        it = it->second.lastFrame < oldestFrame ? spareMaterials.Erase(byMaterial, it) : std::next(it);
}

}  // namespace engine
