#pragma once
// A linked GLSL program and its uniforms by name.
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/Mat4.h"

namespace ct {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure `error` names the stage and the
    // compiler's message.
    bool Build(const char* name, const char* vertex, const char* fragment, std::string& error);
    void Use() const;
    void Set(const char* uniform, float v);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, Vec2 v);
    void Set(const char* uniform, Vec3 v);
    void Set(const char* uniform, Color c);
    void Set(const char* uniform, const Mat4& m);
    unsigned id() const { return program_; }

private:
    int Location(const char* uniform);
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace ct
