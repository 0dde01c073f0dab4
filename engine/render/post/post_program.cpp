/*
 * Turns a vertex and a fragment source into one linked GL program. Each stage is compiled on its
 * own, and the new program takes the old one's place only after the link succeeds, so a failed
 * build leaves the former program usable. An error text names the pass and the step that failed.
 * Building, looking up uniforms and destroying a built program need the GL context current.
 */
#include "engine/render/post/post_program.h"

#include <epoxy/gl.h>

namespace nw {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        program ? glGetProgramInfoLog(object, length, nullptr, log.data())
                : glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return log;
}

// Gives 0 on a compile error, with the shader object already deleted, so the caller owns something
// to delete only when the result is not 0.
GLuint Compile(GLenum stage, const char* source, const char* name, std::string& problem) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        problem = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                  " stage does not compile: " + InfoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

PostProgram::~PostProgram() {
    if (id_ != 0) glDeleteProgram(id_);
}

bool PostProgram::Build(const char* name, const char* vertex, const char* fragment, std::string& problem) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name, problem);
    if (vs == 0) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name, problem);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it: GL keeps it until the program it belongs to is
    // deleted. Doing it here covers both the failed and the successful link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        problem = std::string(name) + " pass does not link: " + InfoLog(p, true);
        glDeleteProgram(p);
        return false;
    }
    if (id_ != 0) glDeleteProgram(id_);
    id_ = p;
    // Every pass reads its picture from unit 0 and depth (if at all) from unit 1.
    glUseProgram(p);
    // Sampler units are stored in the program, so setting them once here lasts for every later use
    // of it.
    glUniform1i(glGetUniformLocation(p, "src"), 0);
    glUniform1i(glGetUniformLocation(p, "depth"), 1);
    glUseProgram(0);
    return true;
}

int PostProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace nw
