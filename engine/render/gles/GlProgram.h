#pragma once
// GlProgram: one linked GLSL ES 3.00 program and its uniform locations by name.
//
//   GlProgram lit;
//   if (const Result<> built = lit.Build("lit", vertexSource, fragmentSource); !built) ...   // with the GL log
//   Gl().UseProgram(lit.id());
//   Gl().Uniform4fv(lit.Uniform("uColor"), 1, &color.x);
// Needs a current GL context for Build and for the destructor.
#include "engine/core/Result.h"
#include "engine/render/gles/GlesLibrary.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    Result<> Build(const char* name, const char* vertexSource, const char* fragmentSource);
    GLuint id() const { return _id; }
    /// -1 when the program has no such active uniform (GL ignores -1). Asked of GL once
    /// per name; later frames find it here.
    GLint Uniform(const char* name) const;

private:
    GLuint _id = 0;
    mutable std::vector<std::pair<std::string, GLint>> _uniforms;  ///< a handful: searched in order
};

}  // namespace engine
