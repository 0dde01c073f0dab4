// A private X display for drawing tests: starts `Xvfb :N` on a free display number, points
// DISPLAY at it and asks Mesa for its software rasteriser, and stops that server again.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace nw::test {

class XvfbDisplay {
public:
    // False when Xvfb is not installed or did not come up; `Problem()` says which.
    bool Start() {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
            problem_ = "Xvfb is not installed";
            return false;
        }
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int n = 300 + static_cast<int>((::getpid() * 7 + attempt * 13) % 3000);
            if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") ||
                std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                continue;
            }
            const std::string display = ":" + std::to_string(n);
            pid_t pid = ::fork();
            if (pid == 0) {
                ::execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset",
                         static_cast<char*>(nullptr));
                ::_exit(127);
            }
            if (pid < 0) break;
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                int status = 0;
                if (::waitpid(pid, &status, WNOHANG) == pid) {
                    pid = -1;  // it quit (the number was taken after all): try another
                    break;
                }
            }
            if (pid > 0 && std::filesystem::exists(socket)) {
                pid_ = pid;
                ::setenv("DISPLAY", display.c_str(), 1);
                ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
                ::setenv("SDL_AUDIODRIVER", "dummy", 1);
                return true;
            }
            if (pid > 0) Stop(pid);
        }
        problem_ = "Xvfb did not start";
        return false;
    }
    ~XvfbDisplay() {
        if (pid_ > 0) Stop(pid_);
    }
    const std::string& Problem() const { return problem_; }

private:
    static void Stop(pid_t pid) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    pid_t pid_ = -1;
    std::string problem_;
};

}  // namespace nw::test
