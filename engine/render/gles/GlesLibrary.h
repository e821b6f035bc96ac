#pragma once
// GlesLibrary: the OpenGL ES 3.0 calls the back end makes, looked up once a context is
// current through the look-up the window gives (SDL_GL_GetProcAddress), so neither the
// program nor a headless run links the GL stack: the window's SDL loads the driver. A
// phone build links GLES in (docs/android.md) and fills the same table from it.
//
//   if (const Result<> found = GlesLibrary::Load(window.glProcAddress()); !found) ...
//   Gl().Clear(GL_COLOR_BUFFER_BIT);
#include "engine/core/Result.h"

#include <GLES3/gl3.h>

namespace engine {

// Each call by its name without the "gl" prefix.
#define SHEEP_GL_CALLS(X)      \
    X(ActiveTexture)           \
    X(AttachShader)            \
    X(BindBuffer)              \
    X(BindTexture)             \
    X(BindVertexArray)         \
    X(BlendFuncSeparate)       \
    X(BufferData)              \
    X(BufferSubData)           \
    X(Clear)                   \
    X(ClearColor)              \
    X(CompileShader)           \
    X(CreateProgram)           \
    X(CreateShader)            \
    X(CullFace)                \
    X(DeleteBuffers)           \
    X(DeleteProgram)           \
    X(DeleteShader)            \
    X(DeleteTextures)          \
    X(DeleteVertexArrays)      \
    X(DepthFunc)               \
    X(DepthMask)               \
    X(Disable)                 \
    X(DrawArrays)              \
    X(DrawElements)            \
    X(DrawElementsInstanced)   \
    X(Enable)                  \
    X(EnableVertexAttribArray) \
    X(FrontFace)               \
    X(GenBuffers)              \
    X(GenTextures)             \
    X(GenVertexArrays)         \
    X(GetError)                \
    X(GetProgramInfoLog)       \
    X(GetProgramiv)            \
    X(GetShaderInfoLog)        \
    X(GetShaderiv)             \
    X(GetUniformLocation)      \
    X(LinkProgram)             \
    X(PixelStorei)             \
    X(ReadPixels)              \
    X(Scissor)                 \
    X(ShaderSource)            \
    X(TexImage2D)              \
    X(TexParameteri)           \
    X(Uniform1i)               \
    X(Uniform2f)               \
    X(Uniform3fv)              \
    X(Uniform4fv)              \
    X(UniformMatrix4fv)        \
    X(UseProgram)              \
    X(VertexAttribDivisor)     \
    X(VertexAttribPointer)     \
    X(Viewport)

/// The GL function of a name in the current context ("glClear"), null when it has none.
using GlProcAddress = void* (*)(const char* name);

struct GlesLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): `name` is the member's name, not a value
#define SHEEP_GL_MEMBER(name) decltype(&gl##name) name = nullptr;
    SHEEP_GL_CALLS(SHEEP_GL_MEMBER)
#undef SHEEP_GL_MEMBER

    /// Fills Gl() through `address` (a phone build: from the linked library, `address`
    /// unused); a failure names the call the context lacks and leaves Gl() as it was.
    static Result<> Load(GlProcAddress address);
};

/// The calls GlesLibrary::Load found last: one driver serves every context of a process.
const GlesLibrary& Gl();

}  // namespace engine
