// An OpenGL 3.3 core context for drawing tests: the process's private Xvfb display, Mesa's
// software renderer and a hidden SDL window. Pictures are drawn into framebuffers of the test's own and read back.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/xvfb_server.h"

namespace nw::test {

class OffscreenGl {
public:
    OffscreenGl() = default;
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;
    ~OffscreenGl() { Stop(); }

    // False with `problem` set when the server or the context does not come up.
    bool Start(std::string& problem) {
        problem = UsePrivateDisplay();
        if (!problem.empty()) return false;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            problem = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
        sdlStarted_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("post test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            problem = std::string("SDL window: ") + SDL_GetError();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            problem = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        return true;
    }

    void Stop() {
        PinLoadedLibraries();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        context_ = nullptr;
        window_ = nullptr;
        sdlStarted_ = false;
    }

private:
    // Closing the context unloads the GL driver, and LeakSanitizer cannot name a library that is
    // gone: what the driver keeps until exit would then escape the suppressions by library name.
    // Every library loaded so far therefore stays loaded until the process ends.
    static void PinLoadedLibraries() {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                    ::dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                }
                return 0;
            },
            nullptr);
    }

    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// A colour texture (and optionally a depth texture) attached to a framebuffer of its own.
class TestTarget {
public:
    TestTarget(int width, int height, bool withDepth) : width_(width), height_(height) {
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        if (withDepth) {
            glGenTextures(1, &depth_);
            glBindTexture(GL_TEXTURE_2D, depth_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                         nullptr);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        }
        complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~TestTarget() {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &color_);
        if (depth_) glDeleteTextures(1, &depth_);
    }
    TestTarget(const TestTarget&) = delete;
    TestTarget& operator=(const TestTarget&) = delete;

    // Fills the colour with RGBA8 `pixels` (rows bottom up) and clears the depth to `depth`.
    void Fill(const std::vector<uint8_t>& pixels, float depth) {
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearDepth(depth);
        glClear(GL_DEPTH_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    void Clear(float r, float g, float b) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // RGBA8, rows bottom up.
    std::vector<uint8_t> Read() const {
        std::vector<uint8_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return out;
    }

    bool Complete() const { return complete_; }
    unsigned Framebuffer() const { return framebuffer_; }
    unsigned Color() const { return color_; }
    unsigned Depth() const { return depth_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    bool complete_ = false;
};

}  // namespace nw::test
