/*
 * Plays a scripted take in a headless engine and encodes it as a video. The script runner drives
 * the loop: its callback runs one engine frame and hands the kept pixels to the encoder, while the
 * loopback audio mix feeds the same encoder. The result is an empty string on success, otherwise
 * the first problem met.
 */
#include "game/videos/clip_recorder.h"

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "engine/app/backends.h"
#include "engine/automation/script_runner.h"
#include "engine/video/video_encoder.h"
#include "game/game_types.h"

namespace nw {

std::string RecordClip(const ClipTake& take) {
    RegisterGameTypes();
    EngineOptions options;
    options.gameDir = take.gameDir;
    options.headless = true;  // fixed steps and no waiting: every take plays the same
    options.fixedFrameStep = 1.0 / take.framesPerSecond;
    options.seed = 1;
    options.echoLog = false;
    Engine engine(options);
    std::vector<std::string> problems;
    if (!engine.LoadProject(problems)) return problems.empty() ? "the project did not load" : problems.front();
    // The process id keeps recorders running at the same time out of each other's cache.
    const std::string cache = std::filesystem::temp_directory_path() / ("nightwood-clips-" + std::to_string(::getpid()));
    const Simulation sim = InstallSimulation(engine, cache);
    InstallServices(engine);

    VideoEncoderOptions eo;
    eo.width = take.width;
    eo.height = take.height;
    eo.framesPerSecond = take.framesPerSecond;
    std::string problem;
    // Created before the audio module, whose mix callback writes into it.
    auto encoder = VideoEncoder::Create(take.output, eo, problem);
    if (!encoder) return problem;

    AudioBackendOptions ao;
    ao.output = AudioBackendOptions::Output::Loopback;
    ao.onMix = [&](std::span<const float> block) { encoder->AddSound(block); };
    auto& audio = engine.AddModule(std::make_unique<AudioBackend>(AudioLinksOf(engine), ao));
    if (!audio.Running()) return "no loopback sound device: " + audio.Problem();
    RenderOptions ro;
    ro.width = take.width;
    ro.height = take.height;
    ro.fullScreen = false;
    auto& render = engine.AddModule(std::make_unique<RenderModule>(RenderLinksOf(engine, sim.animation), ro));
    if (!render.Running()) return "no window to draw in: " + render.Problem();
    render.KeepFrames(true);
    if (!engine.LoadSceneNow(engine.GetAssets().BuildList().front(), problem)) return problem;

    const long maxFrames = static_cast<long>(take.maxSeconds * take.framesPerSecond);
    long frames = 0;
    bool pictureFailed = false;
    std::ostringstream out, err;
    ScriptRunner runner(engine, out, err, [&] {
        // 10 s at 30 frames a second allows 300 frames; the next call quits instead of drawing.
        if (frames >= maxFrames) {
            engine.Quit();  // the take is long enough: later frames run nothing
            return;
        }
        engine.RunFrame();
        ++frames;
        // The size is compared first, so pixels of another size never reach the encoder. A failure
        // is only noted here and reported once the script ends.
        if (render.KeptWidth() != take.width || render.KeptHeight() != take.height ||
            !encoder->AddPicture(render.KeptPixels())) {
            pictureFailed = true;
        }
    });
    const int status = runner.RunFile(take.script);
    // Removed before the checks below, so a failed script or picture clears it too.
    std::filesystem::remove_all(cache);
    if (status != 0) return "the take's script stopped: " + err.str();
    if (pictureFailed) return "a drawn frame was not the clip's size";
    if (!encoder->Finish(problem)) return problem;
    return "";
}

}  // namespace nw
