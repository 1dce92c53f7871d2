// Interleaved vertex and instance layouts, described as tables instead of call after call.
#pragma once

#include "engine/backend/gl/gl_api.h"

#include <cstddef>
#include <initializer_list>

namespace engine {

struct VertexAttribute {
    GLuint location;
    GLint components;
    GLenum type;
    GLboolean normalized;
    size_t offset;  // within one element, offsetof the field
};

// Points each attribute at the buffer bound to GL_ARRAY_BUFFER, elements `stride` bytes apart from
// `base`, and enables it.
void DescribeAttributes(std::initializer_list<VertexAttribute> attributes, size_t stride, size_t base = 0);

}  // namespace engine
