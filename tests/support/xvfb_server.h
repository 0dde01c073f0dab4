// One private X display for every drawing test of the process: Xvfb started on first use on a
// display number it picks itself (-displayfd), so test processes running side by side never share
// one, and kept until the process ends. Keeping it matters: SDL's video stays connected once
// started (quitting it unloads the GL driver), and a display taken away under it ends the process.
// The server dies with the test process even when that one crashes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace nw::test {

inline bool XvfbInstalled() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Points DISPLAY at the process's Xvfb (starting it the first time) and asks Mesa for its
// software rasteriser. Empty on success, else why there is no display.
inline std::string UsePrivateDisplay() {
    static std::string problem;
    static bool started = false;
    if (started) return problem;
    started = true;
    if (!XvfbInstalled()) return problem = "Xvfb is not installed";
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return problem = "no pipe for Xvfb";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server left behind by a test that crashes
        ::fcntl(fds[1], F_SETFD, 0);        // the write end survives exec
        int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return problem = "cannot start Xvfb";
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 20000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return problem = "Xvfb did not report a display";
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    return problem;
}

}  // namespace nw::test
