#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// A linked GLSL ES 3.00 program. Compile and link errors are logged with the program's name
// and leave the program invalid (drawing with it is skipped by the callers).
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;

    // Compiles both stages and links them. `defines` is inserted after the version line
    // (e.g. "#define TRANSPARENT\n"). Needs a current GL context. False on any error.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string_view defines = {});

    bool valid() const { return program_ != 0; }
    unsigned int id() const { return program_; }
    const std::string& name() const { return name_; }

    void Use() const;
    // Uniform location, -1 when absent (the setters ignore -1).
    int Location(const char* uniform) const;
    void SetInt(int location, int value) const;
    void SetFloat(int location, float value) const;
    void SetVec2(int location, const glm::vec2& value) const;
    void SetVec3(int location, const glm::vec3& value) const;
    void SetVec4(int location, const glm::vec4& value) const;
    void SetMat4(int location, const glm::mat4& value) const;

private:
    unsigned int Compile(unsigned int stage, std::string_view source, std::string_view defines);
    void Release();

    unsigned int program_ = 0;
    std::string name_;
};

}  // namespace engine
