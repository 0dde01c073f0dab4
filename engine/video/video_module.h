// The video backend: an engine module that, at its submit (after the game's work, before the
// drawing backend draws), opens each player's clip when it is given one, advances the player's
// clock, takes the picture due at it from the decoder and feeds the clip's sound to the sound
// device. Players' pictures are what the interface draws this frame.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/mix_state.h"
#include "engine/core/assets.h"
#include "engine/core/clock.h"
#include "engine/core/engine_module.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_sound.h"

namespace nw {

// What the video backend reads and writes.
struct VideoLinks {
    World& world;                // the players: clips read, playback written
    const Clock& clock;          // each frame's real step
    const AssetLibrary& assets;  // where clips' files are
    const MixState& mix;         // the player's group volumes
    Log& log;
    // Headless runs wait for the picture due and for the sound to be played (the same frames and
    // the same sound heard on every run, however busy the machine); a window never waits and
    // skips what comes late.
    bool waitForDecoding = false;
};

class VideoModule : public EngineModule {
public:
    explicit VideoModule(VideoLinks links) : links_(links) {}
    ~VideoModule() override;

    void Submit() override;
    size_t Sessions() const { return sessions_.size(); }

private:
    struct Session {
        std::unique_ptr<VideoDecoder> decoder;
        std::unique_ptr<VideoSound> sound;
        VideoDecoder::Picture taken;          // what the decoder last handed over
        std::shared_ptr<PixelBuffer> pixels;  // the shown picture, handed to the player and its target
        int stops = 0;
        double clock = 0;       // seconds on the decoder's counting-on timeline
        bool running = false;   // the clock has started: it reads 0 in the frame playing begins
        double heard = 0;       // the sound clock at the last frame
        double starvedFor = 0;  // real seconds the sound has had nothing to play
        bool opened = false;    // the decoder has opened the clip
    };
    void Run(VideoPlayer& player, Session& s);
    void TakeUp(VideoPlayer& player, Session& s);
    // Whether the clip is open (headless runs wait for it); takes it up the first time it is.
    bool Opened(VideoPlayer& player, Session& s);
    void Fail(VideoPlayer& player, Session& s, const std::string& problem);
    void Rewind(VideoPlayer& player, Session& s);
    void Advance(VideoPlayer& player, Session& s);
    void Publish(VideoPlayer& player, Session& s);

    Session& SessionFor(const VideoPlayer& player);

    VideoLinks links_;
    std::vector<std::pair<Handle, Session>> sessions_;  // one per player that has run
};

}  // namespace nw
