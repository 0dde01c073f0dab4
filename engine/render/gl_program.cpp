/*
 * Turns a pair of GLSL sources into one linked GL program. Build compiles the vertex stage, then
 * the fragment stage, then links, and stops at the first failure with the program's name, the
 * failing step and the driver's log in the problem text. All of it needs a current GL context.
 */
#include "engine/render/gl_program.h"

#include <vector>

namespace nw {

namespace {

// The driver's message for a shader (or, with `program`, a program) that failed.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so an object without a log still yields a valid empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1));
    program ? glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data())
            : glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, with the log filled and the shader object already deleted.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log = InfoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const char* name, const std::string& vertex, const std::string& fragment,
                      std::string& problem) {
    std::string log;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        problem = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        // The vertex stage did compile, so it has to be released on this way out.
        glDeleteShader(vs);
        problem = std::string(name) + " fragment shader: " + log;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // A shader still attached is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        problem = std::string(name) + " link: " + InfoLog(id_, true);
        glDeleteProgram(id_);
        // Zero keeps the destructor from deleting the same program a second time.
        id_ = 0;
        return false;
    }
    return true;
}

}  // namespace nw
