// Which of the 32 layers touch which: the physics layer collision matrix.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Symmetric: layer a touches layer b exactly when b touches a. It applies to solid contacts and
// to triggers alike. Layer numbers outside 0..31 read as layer 0 ("Default").
class CollisionMatrix {
public:
    static constexpr int LAYER_COUNT = 32;

    // Every layer touches every layer.
    CollisionMatrix();

    [[nodiscard]] bool Collide(int a, int b) const { return (masks[Index(a)] >> Index(b)) & 1u; }
    void Set(int a, int b, bool collide);
    // Bit i is set when `layer` touches layer i.
    [[nodiscard]] uint32_t Mask(int layer) const { return masks[Index(layer)]; }

    static int Index(int layer) { return layer >= 0 && layer < LAYER_COUNT ? layer : 0; }

private:
    std::array<uint32_t, LAYER_COUNT> masks;
};

}  // namespace engine
