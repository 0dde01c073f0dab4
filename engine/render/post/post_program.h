// One linked full-screen pass program: the shared vertex stage and a pass's fragment stage.
#pragma once

#include <string>

namespace nw {

class PostProgram {
public:
    PostProgram() = default;
    ~PostProgram();
    PostProgram(const PostProgram&) = delete;
    PostProgram& operator=(const PostProgram&) = delete;

    // Compiles and links; false with the driver's log in `problem`.
    bool Build(const char* name, const char* vertex, const char* fragment, std::string& problem);
    unsigned Id() const { return id_; }
    // -1 when the program has no such active uniform (the GL calls then ignore it).
    int Uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

}  // namespace nw
