/*
 * Holds one process-wide table of GL function pointers, which Load replaces and Gl() hands out
 * read-only.
 */
#include "engine/render/gles/GlesLibrary.h"

#include <string>

namespace engine {

namespace {

GlesLibrary& Calls() {
    static GlesLibrary calls;
    return calls;
}

}  // namespace

Result<> GlesLibrary::Load([[maybe_unused]] GlProcAddress address) {
    // The calls are gathered in a local table first, so a return on a missing one leaves the table
    // in use untouched.
    GlesLibrary found;
#ifdef SHEEP_GLES_LINKED
#define SHEEP_GL_LINK(name) found.name = &gl##name;
    SHEEP_GL_CALLS(SHEEP_GL_LINK)
#undef SHEEP_GL_LINK
#else
#define SHEEP_GL_FIND(name)                                                   \
    found.name = reinterpret_cast<decltype(found.name)>(address("gl" #name)); \
    if (!found.name) return Failure("the OpenGL ES context has no gl" #name);
    SHEEP_GL_CALLS(SHEEP_GL_FIND)
#undef SHEEP_GL_FIND
#endif
    Calls() = found;
    return {};
}

const GlesLibrary& Gl() { return Calls(); }

}  // namespace engine
