// nightwood-clips: records one rules clip from a take's script (see clip_recorder.h);
// scripts/make_rules_clips runs it for every clip under Xvfb.
//
//   nightwood-clips TAKE.nws OUT.webm [--data DIR] [--size WxH] [--max-seconds S]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/videos/clip_recorder.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: nightwood-clips TAKE.nws OUT.webm [--data DIR] [--size WxH] [--max-seconds S]\n");
        return 2;
    }
    nw::ClipTake take;
    take.script = argv[1];
    take.output = argv[2];
    take.gameDir = NW_GAME_DIR;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--data") {
            take.gameDir = value;
        } else if (flag == "--size" && std::sscanf(value.c_str(), "%dx%d", &take.width, &take.height) == 2) {
        } else if (flag == "--max-seconds") {
            take.maxSeconds = std::atof(value.c_str());
        } else {
            std::fprintf(stderr, "nightwood-clips: cannot read %s %s\n", flag.c_str(), value.c_str());
            return 2;
        }
    }
    const std::string problem = nw::RecordClip(take);
    if (!problem.empty()) {
        std::fprintf(stderr, "nightwood-clips: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
