// Points on the ground, gathered by ray casts, handed to a mesh filter as a point mesh.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace game_visuals {

struct PointCloud {
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Vec3> normals;
    std::vector<engine::Color> colors;  // empty: no colours
    std::vector<uint32_t> indices;

    void Add(engine::Vec3 vertex, engine::Vec3 normal) {
        indices.push_back(static_cast<uint32_t>(vertices.size()));
        vertices.push_back(vertex);
        normals.push_back(normal);
    }
    // A fresh mesh of point primitives, numbered in the order the points were placed.
    std::shared_ptr<engine::Mesh> BuildMesh(const char* name);
};

// The layers grass rays land on: the named ones, or the default ray-cast layers when none are named.
// An unknown name is logged with the component that gave it and left out.
uint32_t GroundMask(const std::vector<std::string>& layers, const std::string& owner);

}  // namespace game_visuals
