// The drawing benchmark's stopwatch: lets `warmupFrames` frames pass, then times the next
// `measuredFrames` whole frames (from one frame's logic to the next, so the drawing and the
// buffer swap are inside) and prints one line on standard output:
//   bench-render: 600 frames at 1280x720, median 7.41 ms, mean 131.2 fps, 14 draw calls
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

class BenchRenderReport : public Component {
public:
    int warmupFrames = 60;
    int measuredFrames = 600;
    bool reported = false;

    void Start() override;
    void Update() override;
    // The line for these frame times (milliseconds), as printed.
    static std::string Line(const std::string& scene, std::vector<double> frameMs, int width, int height,
                            int drawCalls);

    static void Reflect(TypeBuilder<BenchRenderReport>& t);

private:
    std::vector<double> frames_;
    std::chrono::steady_clock::time_point last_;
    int seen_ = 0;
};

}  // namespace nw
