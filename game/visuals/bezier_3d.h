// A square tube along a cubic Bezier curve, with caps at both ends.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/mesh.h"

// Start reads the markers' world positions and builds once; moving them later changes nothing.
class Bezier3D : public engine::Component {
public:
    engine::Ref<engine::SceneObject> tfStart, tfEnd, tfHandle1, tfHandle2;
    int resolution = 12;
    float thickness = 0.25f;

    void Start() override;

    static engine::Vec3 PointOnPath(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                    engine::Vec3 p3);
    // The control points are the mesh's coordinates as they stand.
    std::shared_ptr<engine::Mesh> CreateMesh() const;

    void SetControlPoints(engine::Vec3 from, engine::Vec3 to, engine::Vec3 first, engine::Vec3 second);

private:
    engine::Vec3 start{0, 0, 0};
    engine::Vec3 end{1, 1, 0};
    engine::Vec3 handle1{0, 1, 0};
    engine::Vec3 handle2{1, 0, 0};
};
