/*
 * Runs every video player in the world once per submit, each with its own session of decoder,
 * sound and clock. A player's clip is taken up first, then awaited until open, then stops and
 * replays are handled, and only then does the clock advance and the result get published. The
 * sound leads the clock when there is any, and frame time does otherwise. The clock follows the
 * decoder's timeline, which counts on across loops, and is turned back into clip time only when
 * published.
 */
#include "engine/video/video_module.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/mixer_levels.h"

namespace nw {

namespace {
// The sound may pause this long (a slow decoder) before the picture runs on without it.
constexpr double kStarvedSeconds = 0.25;

// A clip's file must stay inside the game folder, whatever a scene or asset file says.
bool InsideGameFolder(const std::string& file) {
    // Absolute paths and backslashes are refused at once; the loop then compares each part between
    // slashes with "..". So "clips/../a.webm" is refused, while "a..b.webm" passes because only a
    // whole part counts.
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= file.size()) {
        const size_t end = std::min(file.find('/', start), file.size());
        if (file.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

VideoModule::~VideoModule() = default;

// Finds the player's session or adds an empty one. Adding can move the vector's elements, so a
// reference must not be kept past the next call.
VideoModule::Session& VideoModule::SessionFor(const VideoPlayer& player) {
    for (auto& [handle, session] : sessions_) {
        if (handle == player.GetHandle()) return session;
    }
    sessions_.emplace_back(player.GetHandle(), Session{});
    return sessions_.back().second;
}

void VideoModule::Submit() {
    // Players that went take their decoder and their sound with them.
    std::erase_if(sessions_, [this](const auto& e) { return !links_.world.Resolve(e.first, TypeIdOf<VideoPlayer>()); });
    for (Component* c : links_.world.ComponentsOfType(TypeIdOf<VideoPlayer>())) {
        auto& player = *static_cast<VideoPlayer*>(c);
        Session& s = SessionFor(player);
        if (player.IsActiveAndEnabled()) {
            Run(player, s);
        } else if (s.sound) {
            s.sound->Pause();
        }
    }
}

void VideoModule::Run(VideoPlayer& player, Session& s) {
    // Comes first because it replaces the whole session, including the decoder tested on the next
    // line.
    if (player.clip != player.TakenClip()) TakeUp(player, s);
    if (!s.decoder || !Opened(player, s)) return;
    // Comparing a counter instead of a flag means a Stop followed by Play within one frame still
    // rewinds.
    if (player.StopSerial() != s.stops) {
        s.stops = player.StopSerial();
        Rewind(player, s);
    }
    s.decoder->SetLooping(player.isLooping);
    if (player.IsPlaying()) {
        // Playing while `ended` is still set means Play was called after the end, so the clip
        // starts over.
        if (player.Playback().ended) Rewind(player, s);
        Advance(player, s);
    } else if (s.sound) {
        s.sound->Pause();
    }
    Publish(player, s);
}

void VideoModule::TakeUp(VideoPlayer& player, Session& s) {
    // Recorded before anything can fail, so a bad clip is reported once and not taken up again
    // each frame.
    player.TakeClip(player.clip);
    s = Session{};
    player.WritePlayback() = VideoPlayback{};
    if (player.IsPlaying() || player.IsPaused()) player.Stop();  // another clip starts from nothing
    // Read after the Stop above, so that Run does not take it for a new one and rewind the fresh
    // session.
    s.stops = player.StopSerial();
    if (!player.clip) return;
    if (!InsideGameFolder(player.clip->file)) {
        Fail(player, s, "clip \"" + player.clip->name + "\": its file \"" + player.clip->file +
                            "\" is not a path inside the game folder");
        return;
    }
    // Opened on the decoder's thread: a window's frame never waits for the file.
    s.decoder = VideoDecoder::Start(links_.assets.GameDir() + "/" + player.clip->file, player.isLooping);
}

bool VideoModule::Opened(VideoPlayer& player, Session& s) {
    if (s.opened) return true;
    const VideoDecoder::Status status = links_.waitForDecoding ? s.decoder->WaitOpened() : s.decoder->GetStatus();
    if (status == VideoDecoder::Status::Opening) return false;
    if (status == VideoDecoder::Status::Failed) {
        Fail(player, s, s.decoder->Problem());
        return false;
    }
    s.opened = true;
    player.WritePlayback().length = s.decoder->Length();
    if (s.decoder->HasSound()) s.sound = VideoSound::Make();
    s.pixels = std::make_shared<PixelBuffer>();
    // Stops made while the clip was opening need no rewind: the decoder still stands at the start.
    s.stops = player.StopSerial();
    if (player.playOnAwake) player.Play();
    return true;
}

void VideoModule::Fail(VideoPlayer& player, Session& s, const std::string& problem) {
    // Without a decoder, Run returns early until the player gets another clip. `problem` outlives
    // this reset because the decoder's Problem returns a copy.
    s.decoder.reset();
    player.WritePlayback().problem = problem;
    player.ReportAuthoringError("clip", problem);
}

void VideoModule::Rewind(VideoPlayer& player, Session& s) {
    s.decoder->Rewind();
    if (s.sound) s.sound->Reset();
    // Decoder, sound and these clocks have to return to zero together, or pictures would be picked
    // by a time from the earlier run.
    s.clock = s.heard = s.starvedFor = 0;
    s.running = false;
    VideoPlayback& pb = player.WritePlayback();
    pb.ended = false;
    pb.frame = -1;
    pb.picture.reset();
    if (RawImage* target = player.targetImage.Get()) target->texture.reset();
}

void VideoModule::Advance(VideoPlayer& player, Session& s) {
    VideoDecoder& d = *s.decoder;
    // The first frame after a rewind adds no time, so the picture at 0 is the first one asked for.
    const double dt = s.running ? links_.clock.unscaledDeltaTime : 0.0;
    s.running = true;
    if (s.sound) {
        const float gain = std::clamp(player.volume, 0.0f, 1.0f) * MixerLevels::Of(player.audioOutput).gain *
                           links_.mix.GroupVolume(player.group);
        s.sound->Feed(d, gain, links_.waitForDecoding);
        const double heard = s.sound->Heard();
        if (heard > s.heard) {
            s.heard = heard;
            s.starvedFor = 0;
            // The clock never goes back: if it ran on to 2.3 s while the sound was stuck at 2.0,
            // it holds until the sound passes 2.3.
            s.clock = std::max(s.clock, heard);
        } else if ((s.starvedFor += dt) > kStarvedSeconds || d.SoundEnded()) {
            s.clock += dt;  // the sound has stopped (or ended before the picture): real time goes on
        }
    } else {
        s.clock += dt;
        d.DropSoundBefore(s.clock);
    }
    int skipped = 0;
    if (d.TakePicture(s.clock, links_.waitForDecoding, s.taken, skipped)) {
        // Buffers trade places, none is made: the shown one goes back to the decoder next time.
        PixelBuffer& shown = *s.pixels;
        std::swap(shown.rgba, s.taken.rgba);
        shown.width = s.taken.width;
        shown.height = s.taken.height;
        // The same buffer object is reused for each picture, so the version is what shows that its
        // pixels changed.
        ++shown.version;
        VideoPlayback& pb = player.WritePlayback();
        pb.picture = s.pixels;
        pb.pictureTime = s.taken.time;
        ++pb.framesShown;
    }
    // The end waits for both: the last picture taken, and the sound decoded to its end and played
    // out.
    const bool soundDone = !s.sound || (d.SoundEnded() && s.sound->Starved());
    if (!player.isLooping && d.Ended() && soundDone) {
        player.Finish();
        player.WritePlayback().ended = true;
        if (s.sound) s.sound->Reset();
    }
}

void VideoModule::Publish(VideoPlayer& player, Session& s) {
    VideoPlayback& pb = player.WritePlayback();
    const VideoDecoder& d = *s.decoder;
    const double length = d.Length();
    pb.audible = s.sound != nullptr;
    pb.framesDecoded = d.FramesDecoded();
    // Times count on across loops; the player's are from the clip's start each time round.
    auto within = [length](double t) { return length > 0 ? t - std::floor(t / length + 1e-9) * length : t; };
    // For a 4 s clip, a clock of 9.5 gives 2 loops and a time of 1.5. The small addition keeps a
    // quotient a hair under a whole number from counting as the round before.
    pb.loops = length > 0 ? static_cast<int>(std::floor(s.clock / length + 1e-9)) : 0;
    pb.time = pb.ended ? length : within(s.clock);
    // Rounded, not cut off, as the division may land just below the whole frame number.
    if (pb.picture) pb.frame = static_cast<int>(std::lround(within(pb.pictureTime) / d.FrameStep()));
    if (RawImage* target = player.targetImage.Get()) target->texture = pb.picture;
}

}  // namespace nw
