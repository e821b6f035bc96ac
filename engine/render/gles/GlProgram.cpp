#include "engine/render/gles/GlProgram.h"

#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(std::size_t(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// The compiled shader, or the compiler's log.
Result<GLuint> Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    return Failure(log);
}

}  // namespace

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

Result<> GlProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    const Result<GLuint> vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    if (!vertex) return Failure(std::string("shader '") + name + "' does not compile: " + vertex.error());
    const Result<GLuint> fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!fragment) {
        glDeleteShader(*vertex);
        return Failure(std::string("shader '") + name + "' does not compile: " + fragment.error());
    }
    const GLuint vs = *vertex, fs = *fragment;
    _uniforms.clear();
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return {};
    const std::string why = InfoLog(_id, true);
    glDeleteProgram(_id);
    _id = 0;
    return Failure(std::string("shader '") + name + "' does not link: " + why);
}

GLint GlProgram::Uniform(const char* name) const {
    for (const auto& [known, location] : _uniforms)
        if (known == name) return location;
    const GLint location = glGetUniformLocation(_id, name);
    _uniforms.emplace_back(name, location);
    return location;
}

}  // namespace engine
