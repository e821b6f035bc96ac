/*
 * Compiles two shader stages, links them into a program and finds its uniforms, returning GL's own
 * log in the error when a step fails. The shader objects are needed only during Build, while the
 * program stays until the destructor. Uniform fills a cache that Build empties, because locations
 * belong to one linked program.
 */
#include "engine/render/gles/GlProgram.h"

#include <vector>

namespace engine {

namespace {

// GL's length includes the closing zero and is 0 when there is no log; the one zeroed char kept at
// least then gives an empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? Gl().GetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : Gl().GetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(std::size_t(std::max(length, 1)), '\0');
    program ? Gl().GetProgramInfoLog(object, length, nullptr, text.data())
            : Gl().GetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// The compiled shader, or the compiler's log.
Result<GLuint> Compile(GLenum stage, const char* source) {
    GLuint shader = Gl().CreateShader(stage);
    Gl().ShaderSource(shader, 1, &source, nullptr);
    Gl().CompileShader(shader);
    GLint ok = GL_FALSE;
    Gl().GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    const std::string log = InfoLog(shader, false);
    Gl().DeleteShader(shader);
    return Failure(log);
}

}  // namespace

GlProgram::~GlProgram() {
    if (_id) Gl().DeleteProgram(_id);
}

Result<> GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    const Result<GLuint> vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    if (!vertex) return Failure(std::string("shader '") + name + "' does not compile: " + vertex.error());
    const Result<GLuint> fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) {
        // The vertex stage has already compiled, and this early return is the last place that
        // knows its id.
        Gl().DeleteShader(*vertex);
        return Failure(std::string("shader '") + name + "' does not compile: " + fragment.error());
    }
    const GLuint vs = *vertex, fs = *fragment;
    _uniforms.clear();
    _id = Gl().CreateProgram();
    Gl().AttachShader(_id, vs);
    Gl().AttachShader(_id, fs);
    Gl().LinkProgram(_id);
    // GL only marks an attached shader for deletion and frees it with the program.
    Gl().DeleteShader(vs);
    Gl().DeleteShader(fs);
    GLint ok = GL_FALSE;
    Gl().GetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return {};
    const std::string why = InfoLog(_id, true);
    Gl().DeleteProgram(_id);
    // Zero again, so the destructor does not delete the same id twice.
    _id = 0;
    return Failure(std::string("shader '") + name + "' does not link: " + why);
}

GLint GlProgram::Uniform(const char* name) const {
    for (const auto& [known, location] : _uniforms)
        if (known == name) return location;
    const GLint location = Gl().GetUniformLocation(_id, name);
    // A -1 is stored too, so a missing name is not asked for again.
    _uniforms.emplace_back(name, location);
    return location;
}

}  // namespace engine
