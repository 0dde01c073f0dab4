// A compiled and linked GLSL program with its uniform locations looked up by name once.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace nw {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles both stages; false with the driver's message in `problem`.
    bool Build(const char* name, const std::string& vertex, const std::string& fragment, std::string& problem);
    GLuint Id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void Use() const { glUseProgram(id_); }

private:
    GLuint id_ = 0;
};

}  // namespace nw
