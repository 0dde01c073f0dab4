// What components ask of the application, and the application's answers that scripts read.
//
// Requests that cross to a backend are queues, each drained at one fixed step of the frame:
// rumbles at the input step (step 1) by the device layer, addresses to open at the end of the
// frame (step 10) by the address opener. Whatever a step leaves untaken is dropped there, so a
// run without that backend (headless) never piles requests up.
#pragma once

#include <string>
#include <vector>

namespace nw {

struct AppRequests {
    bool quit = false;         // ends the main loop after this frame
    int targetFrameRate = -1;  // the main loop's pace, frames per second; 0 or less: no limit
    bool focused = true;       // the window has the input focus (the device layer says; headless: a script may)

    // ---- queues ----
    int pendingRumbles = 0;                    // Application::Vibrate since the last input step
    std::vector<std::string> addressesToOpen;  // checked web addresses, opened at the frame's end

    // ---- what was asked so far (scripts, tests) ----
    int vibrations = 0;
    std::vector<std::string> openedUrls;  // every address accepted, in order
};

}  // namespace nw
