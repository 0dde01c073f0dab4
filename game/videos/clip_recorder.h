// Makes the rules screen's clips from the game itself: runs a script on the real game with a
// window (Xvfb will do) and a loopback sound device, and encodes every drawn frame and the sound
// mixed for it into a WebM file. The frames run at a fixed step, so the same script gives the
// same clip.
#pragma once

#include <string>

namespace nw {

struct ClipTake {
    std::string script;     // the .nws file that plays the take
    std::string output;     // the .webm file written
    std::string gameDir;    // the game folder
    int width = 640;
    int height = 360;
    int framesPerSecond = 30;
    double maxSeconds = 30;  // a take that runs longer is cut there
};

// Records the take; empty on success, else why it failed.
std::string RecordClip(const ClipTake& take);

}  // namespace nw
