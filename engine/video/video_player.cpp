// VideoPlayer and VideoClip (platform/video.h) as state: what the game asks of a player; the
// video backend plays it.
#include "platform/reflect.h"
#include "platform/video.h"

namespace nw {

void VideoPlayer::Play() {
    playing_ = true;
    paused_ = false;
}

void VideoPlayer::Pause() {
    // A stopped player stays stopped: without this check, Pause would mark it as paused.
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    // Rises even when nothing was playing; the backend compares it with the value it last saw and
    // rewinds on a difference.
    ++stops_;
}

void VideoPlayer::OnEnable() {
    // Only sets the state, since the clip may not be open yet. A clip given later is started by
    // the backend once it opens, if `playOnAwake` is set.
    if (playOnAwake && clip) Play();
}

// A stop and not a pause, so a player enabled again starts from the beginning.
void VideoPlayer::OnDisable() { Stop(); }

namespace {
// FNV-1a over the shown picture's pixels: scripts compare pictures by it.
std::string Checksum(const VideoPlayer& p) {
    // Empty until a picture is shown. Only the pixel bytes are hashed, not the size, so a 2x8 and
    // a 4x4 picture with the same bytes give the same sum.
    const auto& picture = p.Playback().picture;
    if (!picture) return "";
    uint64_t h = 14695981039346656037ULL;
    for (uint8_t b : picture->rgba) h = (h ^ b) * 1099511628211ULL;
    static const char* hex = "0123456789abcdef";
    std::string s(16, '0');
    // Filled from the last digit back, four bits at a time, so leading zeros stay and the text is
    // 16 digits long: 0x1f becomes fourteen zeros and "1f".
    for (int i = 15; i >= 0; --i, h >>= 4) s[static_cast<size_t>(i)] = hex[h & 15];
    return s;
}
bool Playing(const VideoPlayer& p) { return p.IsPlaying(); }
bool Paused(const VideoPlayer& p) { return p.IsPaused(); }
float Length(const VideoPlayer& p) { return static_cast<float>(p.Playback().length); }
float Time(const VideoPlayer& p) { return static_cast<float>(p.Playback().time); }
int Frame(const VideoPlayer& p) { return p.Playback().frame; }
int FramesDecoded(const VideoPlayer& p) { return p.Playback().framesDecoded; }
int FramesShown(const VideoPlayer& p) { return p.Playback().framesShown; }
int Loops(const VideoPlayer& p) { return p.Playback().loops; }
bool Ended(const VideoPlayer& p) { return p.Playback().ended; }
bool Audible(const VideoPlayer& p) { return p.Playback().audible; }
// Size of the picture now shown, not of the clip, so it is 0 before the first picture and after a
// rewind.
int Width(const VideoPlayer& p) { return p.Playback().picture ? p.Playback().picture->width : 0; }
int Height(const VideoPlayer& p) { return p.Playback().picture ? p.Playback().picture->height : 0; }
const std::string& Problem(const VideoPlayer& p) { return p.Playback().problem; }
}  // namespace

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& t) {
    NW_FIELD(t, clip);
    NW_FIELD(t, playOnAwake);
    NW_FIELD(t, isLooping);
    NW_FIELD(t, targetImage);
    NW_FIELD(t, audioOutput);
    NW_FIELD(t, volume);
    NW_FIELD(t, group);
    t.Property<&Playing>("isPlaying");
    t.Property<&Paused>("isPaused");
    t.Property<&Length>("length");
    t.Property<&Time>("time");
    t.Property<&Frame>("frame");
    t.Property<&FramesDecoded>("framesDecoded");
    t.Property<&FramesShown>("framesShown");
    t.Property<&Loops>("loops");
    t.Property<&Ended>("ended");
    t.Property<&Audible>("audible");
    t.Property<&Width>("width");
    t.Property<&Height>("height");
    t.Property<&Checksum>("checksum");
    t.Property<&Problem>("problem");
    NW_METHOD(t, Play);
    NW_METHOD(t, Pause);
    NW_METHOD(t, Stop);
}

void VideoClip::Reflect(TypeBuilder<VideoClip>& t) { NW_FIELD(t, file); }

}  // namespace nw
