// The LineRenderer and TrailRenderer components.
#include "engine/render/internal/type_registration.h"

#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"

namespace engine {

// A member of RenderReflection because LineRenderer names that class as a friend: a free function
// could not take the address of the private positions field.
void RenderReflection::RegisterLineComponents() {
    // Kept in a named variable so that RendererFields can be given it first and the line's own
    // fields chained on after.
    Reflect<LineRenderer> line("LineRenderer");
    RendererFields(line)
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
    // The trail has no positions field here, only its settings and a callable Clear.
    Reflect<TrailRenderer> trail("TrailRenderer");
    RendererFields(trail)
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("emitting", &TrailRenderer::emitting)
        .Method("Clear", &TrailRenderer::Clear);
}

// The free function only forwards, as it has no access to the private fields itself.
void render_types::RegisterLineTypes() {
    RenderReflection::RegisterLineComponents();
}

}  // namespace engine
