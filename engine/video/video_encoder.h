// Writes a video file: RGBA pictures as VP8 and stereo float sound as Vorbis in WebM (libvpx and
// libvorbis through libavcodec), bit-exact, so the same pictures and sound give the same file.
// The game's rules clips are made with it from our own scenes (game/videos/), and tests make
// small clips with it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace nw {

struct VideoEncoderOptions {
    int width = 640;
    int height = 360;
    int framesPerSecond = 30;
    int bitRate = 700000;  // bits per second of picture
    bool sound = true;
    int sampleRate = 48000;
    int soundBitRate = 96000;
};

class VideoEncoder {
public:
    // nullptr with `problem` set when the file or an encoder cannot be made.
    static std::unique_ptr<VideoEncoder> Create(const std::string& path, const VideoEncoderOptions& options,
                                                std::string& problem);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // The next picture: width x height x 4 bytes, rows from the top.
    bool AddPicture(std::span<const uint8_t> rgba);
    // More sound: interleaved stereo samples in -1..1 at the options' rate.
    bool AddSound(std::span<const float> stereo);
    // Encodes what is held back and closes the file.
    bool Finish(std::string& problem);

private:
    struct Parts;
    VideoEncoder() = default;
    bool EncodeSoundFrames(bool flush);
    bool Drain(void* codec, void* stream);

    std::unique_ptr<Parts> parts_;
    VideoEncoderOptions options_;
    bool finished_ = false;
};

}  // namespace nw
