// Measurements on what the player hears: a 16-bit stereo WAV capture read back, its integrated
// loudness (ITU-R BS.1770-4: K-weighting, 400 ms blocks, the absolute and relative gates), its
// true peak (4x oversampled), the energy of a frequency band, and how alike its two channels are.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace nw::test {

struct StereoCapture {
    int rate = 48000;
    std::vector<float> left, right;

    // False with `error` when the file is not a 16-bit stereo PCM WAV file.
    bool Read(const std::string& path, std::string& error);
    double Seconds() const { return static_cast<double>(left.size()) / rate; }
    // The part from `from` to `to` seconds (clamped to the capture).
    StereoCapture Slice(double from, double to) const;
};

// Integrated loudness in LUFS; -70 or below when everything is gated out (silence).
double IntegratedLoudness(const StereoCapture& c);
// The K-weighted mean-square level of the whole slice, ungated, in LUFS: the loudness of a short
// moment (a scream, a second of background).
double PlainLoudness(const StereoCapture& c);
// The highest inter-sample peak of either channel, in dBFS (dBTP).
double TruePeakDb(const StereoCapture& c);
// The mean power of `samples` above `lowHz` (0: from the bottom) and below `highHz` (0: to the
// top), by fourth-order Butterworth filters, in dB relative to full scale.
double BandPowerDb(std::span<const float> samples, int rate, double lowHz, double highHz);
// Both channels' band power added, in dB.
double BandPowerDb(const StereoCapture& c, double lowHz, double highHz);
// The mean power of one channel, in dB.
double PowerDb(std::span<const float> samples);
// The correlation coefficient of the two channels: 1 for the same signal, near 0 for unrelated.
double ChannelCorrelation(const StereoCapture& c);

}  // namespace nw::test
