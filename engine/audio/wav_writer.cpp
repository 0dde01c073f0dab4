/*
 * Streams float samples to disk as 16-bit PCM. Open writes a 44-byte header with a data size of 0,
 * Write appends converted samples and counts them, and Close seeks back to write the header again
 * with the size that count gives. Failed writes are remembered in failed_ and reported by Close.
 * The destructor closes too, but drops that result.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace nw {

namespace {

void Put16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
}

// Low half first, whatever the machine's own byte order: 44100 (0xAC44) is stored as 44 AC 00 00.
void Put32(unsigned char* p, uint32_t v) {
    Put16(p, v & 0xffff);
    Put16(p + 2, v >> 16);
}

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, std::string& problem) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        problem = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    sampleRate_ = sampleRate;
    channels_ = channels > 0 ? channels : 1;
    samples_ = 0;
    failed_ = false;
    WriteHeader(0);
    return true;
}

void WavWriter::WriteHeader(uint32_t dataBytes) {
    unsigned char h[44];
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes, so it is the other 36 header bytes plus
    // the data.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // integer PCM
    Put16(h + 22, static_cast<uint32_t>(channels_));
    Put32(h + 24, static_cast<uint32_t>(sampleRate_));
    Put32(h + 28, static_cast<uint32_t>(sampleRate_ * channels_ * 2));
    Put16(h + 32, static_cast<uint32_t>(channels_ * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
    if (std::fwrite(h, 1, sizeof h, file_) != sizeof h) failed_ = true;
}

void WavWriter::Write(std::span<const float> samples) {
    if (!file_ || samples.empty()) return;
    if (scratch_.size() < samples.size()) scratch_.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float s = std::clamp(samples[i], -1.0f, 1.0f);
        scratch_[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    // WAV is little-endian, as is every machine the game ships on.
    if (std::fwrite(scratch_.data(), sizeof(int16_t), samples.size(), file_) != samples.size()) failed_ = true;
    // Counts single values, not frames: one second of 48000 Hz stereo adds 96000.
    samples_ += samples.size();
}

bool WavWriter::Close() {
    if (!file_) return !failed_;
    uint64_t bytes = samples_ * 2;
    uint32_t dataBytes = bytes > 0xFFFFFFF0ull ? 0xFFFFFFF0u : static_cast<uint32_t>(bytes);
    if (std::fseek(file_, 0, SEEK_SET) == 0) {
        WriteHeader(dataBytes);
    } else {
        failed_ = true;
    }
    // Buffered samples may reach the disk only here, so a full disk can first show in this result.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

}  // namespace nw
