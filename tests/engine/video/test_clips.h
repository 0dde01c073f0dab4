// Small clips made for the video tests with the engine's own encoder: each picture's grey level
// tells its frame number (frame × 8, so it survives lossy coding), with a 440 Hz tone as sound.
#pragma once

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/video/video_encoder.h"

namespace nw::test {

struct TestClip {
    int width = 64;
    int height = 48;
    int fps = 20;  // pictures 50 ms apart: WebM's millisecond times are exact
    int frames = 40;
    bool sound = true;
};

inline int GreyOf(int frame) { return (frame * 6) % 256; }  // frames 0..42 stay apart

// Writes the clip; empty on success, else why not.
inline std::string MakeTestClip(const std::string& path, const TestClip& c) {
    VideoEncoderOptions o;
    o.width = c.width;
    o.height = c.height;
    o.framesPerSecond = c.fps;
    o.sound = c.sound;
    o.bitRate = 400000;
    std::string problem;
    auto e = VideoEncoder::Create(path, o, problem);
    if (!e) return problem;
    std::vector<uint8_t> rgba(static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4);
    const int perFrame = o.sampleRate / c.fps;
    std::vector<float> tone(static_cast<size_t>(perFrame) * 2);
    for (int f = 0; f < c.frames; ++f) {
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = static_cast<uint8_t>(GreyOf(f));
            rgba[i + 3] = 255;
        }
        if (!e->AddPicture(rgba)) return "a picture was refused";
        if (c.sound) {
            for (int i = 0; i < perFrame; ++i) {
                const float v = 0.3f * std::sin(6.2831853f * 440.0f * static_cast<float>(f * perFrame + i) / o.sampleRate);
                tone[static_cast<size_t>(i) * 2] = tone[static_cast<size_t>(i) * 2 + 1] = v;
            }
            if (!e->AddSound(tone)) return "sound was refused";
        }
    }
    return e->Finish(problem) ? "" : problem;
}

// The mean grey of a picture, and the frame it stands for.
inline int FrameOfPicture(const std::vector<uint8_t>& rgba) {
    double sum = 0;
    for (size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i + 1];
    return static_cast<int>(std::lround(sum / static_cast<double>(rgba.size() / 4) / 6.0));
}

// A game folder of its own, for engines that play clips from it: the fixture's project and
// mixers, and a videos/ folder.
inline std::string MakeVideoGameFolder() {
    namespace fs = std::filesystem;
    static int made = 0;
    const fs::path dir = fs::path(::testing::TempDir()) / ("nw_video_game_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "videos");
    fs::copy_file(std::string(NW_TEST_FIXTURES) + "/game/project.json", dir / "project.json", fs::copy_options::overwrite_existing);
    fs::create_directories(dir / "assets");
    fs::copy_file(std::string(NW_TEST_FIXTURES) + "/game/assets/audio_mixers.json", dir / "assets" / "audio_mixers.json",
                  fs::copy_options::overwrite_existing);
    std::ofstream(dir / "scenes" / "build.json") << R"({ "scenes": ["zero", "one"] })";
    std::ofstream(dir / "scenes" / "zero.json") << R"({ "objects": [] })";
    std::ofstream(dir / "scenes" / "one.json") << R"({ "objects": [] })";
    return dir.string();
}

}  // namespace nw::test
