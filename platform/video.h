// The video player: a component that takes a clip and plays it, its picture for the interface to
// show, its sound through a group of the mix. Implemented by engine/video/ on FFmpeg's
// libavformat and libavcodec: clips are decoded beside the main loop into a small ring of
// frames, and each frame the picture due at the player's clock is handed over (the drawing
// backend uploads it). The clock is the sound's: the picture follows what has been heard, or
// real time for a clip without sound or a run without a sound device.
//
// Headless runs decode too, frame for frame the same on every run: scripts read the frame
// shown, the frames decoded, the clip's duration and the shown picture's checksum.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace nw {

template <class T>
class TypeBuilder;

// A video file of the game folder: WebM (VP8 or VP9 with Vorbis or Opus) or anything else
// FFmpeg reads.
class VideoClip : public Asset {
public:
    std::string file;  // relative to the game folder, "videos/how-to-play.webm"
    static void Reflect(TypeBuilder<VideoClip>& t);
};

// What the video backend reports of a player's clip; scripts and the interface read it.
struct VideoPlayback {
    std::string problem;      // why the clip cannot play (a missing or unreadable file), else empty
    double length = 0;        // the clip's duration, seconds (0 until it is opened)
    double time = 0;          // the player's clock: seconds into the clip, from 0 on every loop
    int frame = -1;           // the shown frame's number from the clip's start (-1: none yet)
    int framesDecoded = 0;    // frames decoded since the clip was set (all loops)
    int framesShown = 0;      // frames handed over (decoded frames skipped as late are not)
    int loops = 0;            // times the clip came round again
    bool ended = false;       // a clip that does not loop has played out
    bool audible = false;     // its sound goes to a sound device
    // The shown picture (RGBA rows from the top; its version rises with each new one), or none.
    std::shared_ptr<const PixelBuffer> picture;
    double pictureTime = 0;   // its time, seconds (across loops, counting on)
};

class VideoPlayer : public Component {
public:
    VideoClip* clip = nullptr;
    bool playOnAwake = true;  // plays when enabled with a clip, and when it is given another clip
    bool isLooping = false;
    Ref<RawImage> targetImage;               // where the picture shows (none: played unseen)
    AudioMixerGroup* audioOutput = nullptr;  // the mix group its sound goes through
    float volume = 1;                        // 0..1
    SoundGroup group = SoundGroup::Effects;  // the player's volume of this group scales its sound

    // Plays from where it was (from the start after Stop or the end).
    void Play();
    // Holds the picture and the sound where they are.
    void Pause();
    // Stops and goes back to the start; the picture goes (the target shows nothing).
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }

    const VideoPlayback& Playback() const { return playback_; }

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<VideoPlayer>& t);

    // ---- for the video backend ----
    VideoPlayback& WritePlayback() { return playback_; }
    // Rises with every Stop, so the backend rewinds once per call.
    int StopSerial() const { return stops_; }
    // The clip the backend last took up, to tell when `clip` has been given another.
    const VideoClip* TakenClip() const { return taken_; }
    void TakeClip(const VideoClip* c) { taken_ = c; }
    void Finish() { playing_ = false; }

private:
    bool playing_ = false;
    bool paused_ = false;
    int stops_ = 0;
    const VideoClip* taken_ = nullptr;
    VideoPlayback playback_;
};

}  // namespace nw
