/*
 * Owns one GL program object: Build compiles a vertex and a fragment stage through Compile, links
 * them, and stores the program only once linking has succeeded. An id of 0 means no program, and
 * Release, moving and Location all rely on that. The setters act on whichever program is current
 * in GL, so Use must come before them.
 */
#include "platform/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Asks GL for the length first, then fetches the text into a buffer of that size. The reported
// length counts the terminating NUL, so trailing NULs and newlines are trimmed before the text
// goes into a log line.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

}  // namespace

ShaderProgram::~ShaderProgram() { Release(); }

// The source is left with id 0, so its destructor deletes nothing and the program keeps a single
// owner.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)), name_(std::move(other.name_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        // The program held so far must be deleted before its id is overwritten, or it would leak.
        Release();
        program_ = std::exchange(other.program_, 0);
        name_ = std::move(other.name_);
    }
    return *this;
}

void ShaderProgram::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

GLuint ShaderProgram::Compile(GLuint stage, std::string_view source, std::string_view defines) {
    // The version line must come first, so defines go right after it.
    std::string_view version;
    std::string_view body = source;
    // With defines "#define A\n", a source "#version 300 es\nvoid main..." becomes the version
    // line, the define, then the rest. A source without a leading version line simply gets the
    // defines in front.
    if (source.rfind("#version", 0) == 0) {
        const size_t end = source.find('\n');
        version = source.substr(0, end + 1);
        body = source.substr(end + 1);
    }
    const std::string full = std::string(version) + std::string(defines) + std::string(body);
    const char* text = full.c_str();
    GLuint shader = glCreateShader(stage);
    if (!shader) {
        Log::Error("Shader '" + name_ + "': no current GL context");
        return 0;
    }
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader '" + name_ + "' " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " stage failed to compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                          std::string_view defines) {
    // The previous program goes first, so after a failed rebuild the object is invalid rather than
    // still holding the old shader.
    Release();
    name_ = std::string(name);
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines);
    // Both stages have been compiled by now even if the first failed, so one run logs the errors
    // of both. The one that did compile must be deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The linked program no longer needs the shader objects. GL only marks them while they are
    // attached and frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader '" + name_ + "' failed to link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* uniform) const {
    return program_ ? glGetUniformLocation(program_, uniform) : -1;
}

// Like the other setters, writes to the program in use, not necessarily to this one. A uniform the
// GLSL compiler dropped has location -1 and is skipped.
void ShaderProgram::SetInt(int location, int value) const {
    if (location >= 0) glUniform1i(location, value);
}
void ShaderProgram::SetFloat(int location, float value) const {
    if (location >= 0) glUniform1f(location, value);
}
void ShaderProgram::SetVec2(int location, const glm::vec2& value) const {
    if (location >= 0) glUniform2fv(location, 1, glm::value_ptr(value));
}
void ShaderProgram::SetVec3(int location, const glm::vec3& value) const {
    if (location >= 0) glUniform3fv(location, 1, glm::value_ptr(value));
}
void ShaderProgram::SetVec4(int location, const glm::vec4& value) const {
    if (location >= 0) glUniform4fv(location, 1, glm::value_ptr(value));
}
void ShaderProgram::SetMat4(int location, const glm::mat4& value) const {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
