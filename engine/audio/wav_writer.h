// Writes 16-bit PCM WAV files as they are produced: the header's sizes are filled in on Close.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace nw {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::string& path, int sampleRate, int channels, std::string& problem);
    // Interleaved float samples, clamped to -1..1 and rounded to 16 bits.
    void Write(std::span<const float> samples);
    // Fills in the sizes and closes; false when the file could not be completed.
    bool Close();
    bool IsOpen() const { return file_ != nullptr; }
    uint64_t FramesWritten() const { return samples_ / static_cast<uint64_t>(channels_); }

private:
    void WriteHeader(uint32_t dataBytes);

    std::FILE* file_ = nullptr;
    int sampleRate_ = 0;
    int channels_ = 1;
    uint64_t samples_ = 0;
    bool failed_ = false;
    std::vector<int16_t> scratch_;
};

}  // namespace nw
