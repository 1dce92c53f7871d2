// What the GPU was asked to do in one frame, for the debug overlay and the benchmark.
#pragma once

#include <cstddef>

namespace engine {

struct FrameStats {
    size_t drawCalls = 0;
    size_t triangles = 0;
    size_t instances = 0;  // renderers drawn in the 3D views
    size_t uploads = 0;    // meshes and textures sent to the GPU this frame
    size_t canvasQuads = 0;

    void Add(const FrameStats& other) {
        drawCalls += other.drawCalls;
        triangles += other.triangles;
        instances += other.instances;
        uploads += other.uploads;
        canvasQuads += other.canvasQuads;
    }
};

}  // namespace engine
