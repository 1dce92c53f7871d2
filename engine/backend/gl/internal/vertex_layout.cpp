/*
 * Turns a table of attributes into GL calls; base plus offset travels in the pointer argument,
 * which GL reads as a byte offset into the bound buffer.
 */
#include "engine/backend/gl/internal/vertex_layout.h"

namespace engine {

void DescribeAttributes(std::initializer_list<VertexAttribute> attributes, size_t stride, size_t base) {
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, a.type, a.normalized, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(base + a.offset));
    }
}

}  // namespace engine
