#pragma once
// GlBufferOffset: a byte offset into the bound buffer, as glVertexAttribPointer takes it
// in place of a pointer once a buffer object is bound.
//
//   Gl().VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, GlBufferOffset(offsetof(Vertex, color)));
#include <cstddef>

namespace engine {

inline const void* GlBufferOffset(std::size_t bytes) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL reads the pointer back as the offset it is
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace engine
