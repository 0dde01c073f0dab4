// A private X display for drawing tests: starts Xvfb on a display number of its own, points
// DISPLAY at it and asks Mesa for its software rasteriser, and stops that server again.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace nw::test {

class XvfbDisplay {
public:
    // False when Xvfb is not installed or did not come up; `Problem()` says which. The server
    // picks a free display number itself and reports it (-displayfd), so tests running side by
    // side never share or steal one.
    bool Start() {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
            problem_ = "Xvfb is not installed";
            return false;
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            problem_ = "no pipe for Xvfb";
            return false;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                     "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            problem_ = "cannot start Xvfb";
            return false;
        }
        pid_ = pid;
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            problem_ = "Xvfb did not start";
            return false;
        }
        const std::string display = ":" + number;
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        return true;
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
