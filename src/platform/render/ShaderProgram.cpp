/*
 * Turns a pair of GLSL sources into a linked program and sets its uniforms by name. A program has
 * to be built first, then made current with Use before a Set, because glUniform writes to
 * whichever program is in use. Locations are looked up once per name and kept in a map.
 */
#include "platform/render/ShaderProgram.h"

#include <vector>

#include "platform/render/GlHeaders.h"

namespace ct {
namespace {

// Returns 0 on failure, with the compiler's message in log and the shader object already deleted.
GLuint Compile(GLenum stage, const char* source, std::string& log) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so an empty log still reads as a terminated string.
        std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, text.data());
        log = text.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* name, const char* vertex, const char* fragment, std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The program keeps attached shaders alive; these deletes take effect when it goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program_, sizeof text, nullptr, text);
        error = std::string(name) + " link: " + text;
        glDeleteProgram(program_);
        // Back to 0 so the destructor does not delete the same name again.
        program_ = 0;
        return false;
    }
    return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

// A name the linker dropped gives -1, which is cached too; glUniform ignores -1, so setting an
// unused uniform does nothing.
int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

void ShaderProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void ShaderProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void ShaderProgram::Set(const char* u, Vec2 v) { glUniform2f(Location(u), v.x, v.y); }
void ShaderProgram::Set(const char* u, Vec3 v) { glUniform3f(Location(u), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* u, Color c) { glUniform4f(Location(u), c.r, c.g, c.b, c.a); }
// GL_FALSE means no transpose, so m.m must be column by column.
void ShaderProgram::Set(const char* u, const Mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, m.m); }

}  // namespace ct
