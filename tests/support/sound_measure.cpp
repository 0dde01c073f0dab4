/*
 * Reads a 16-bit stereo WAV file into two float channels and measures it: loudness, peak, power in
 * a frequency band and likeness of the channels. The loudness figures pass each channel through
 * two filters and then average squares; the band power does the same with its own filters. Filters
 * are made anew for each call and channel, so measurements share no state. Results are in decibels
 * with -200 standing for silence or nothing to measure, except the correlation, which is a plain
 * ratio.
 */
#include "support/sound_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>

namespace nw::test {

namespace {

constexpr double kPi = std::numbers::pi;

// Reads a little-endian number of up to four bytes: 0x44 0xAC gives 0xAC44, or 44100. The cast to
// unsigned char keeps bytes from 0x80 up from spreading their sign over the higher bits. Nothing
// is bounds-checked, so callers make sure that the bytes exist.
uint32_t Le(const std::vector<char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

// A second-order filter whose coefficients are already divided by a0. z1 and z2 carry the past
// from sample to sample, so each channel and each stage needs its own object, fed in order. The
// default values pass the signal through unchanged.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double Process(double x) {
        double y = b0 * x + z1;
        // z1 must be updated before z2, because it needs the z2 left by the previous sample.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of BS.1770's K-weighting at any rate (at 48 kHz they give the standard's
// published coefficients): a high shelf of about +4 dB for the head, then the RLB high-pass.
Biquad KShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    // The gain as an amplitude factor, about 1.58. The coefficients below give a gain of 1 at 0 Hz
    // and rise to vh at half the sample rate.
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2.0 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

Biquad KHighpass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    Biquad f;
    // The numerator 1, -2, 1 sums to zero, which removes any constant offset. It is not divided by
    // a0, in keeping with the standard's published coefficients.
    f.b0 = 1;
    f.b1 = -2;
    f.b2 = 1;
    f.a1 = 2.0 * (k * k - 1.0) / a0;
    f.a2 = (1.0 - k / q + k * k) / a0;
    return f;
}

// One section of a Butterworth filter (the cookbook's low- or high-pass with quality q).
Biquad Section(double rate, double hz, double q, bool highpass) {
    // hz must lie between 0 and half the rate; beyond that the sine, and with it alpha, turns
    // negative and the filter is no longer stable.
    const double w = 2.0 * kPi * hz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    Biquad f;
    if (highpass) {
        f.b0 = (1.0 + c) / 2.0 / a0;
        f.b1 = -(1.0 + c) / a0;
    } else {
        f.b0 = (1.0 - c) / 2.0 / a0;
        f.b1 = (1.0 - c) / a0;
    }
    f.b2 = f.b0;
    f.a1 = -2.0 * c / a0;
    f.a2 = (1.0 - alpha) / a0;
    return f;
}

std::vector<double> KWeighted(std::span<const float> x, int rate) {
    Biquad shelf = KShelf(rate), hp = KHighpass(rate);
    std::vector<double> y(x.size());
    for (size_t i = 0; i < x.size(); ++i) y[i] = hp.Process(shelf.Process(x[i]));
    return y;
}

// Takes the mean squares of the channels added together. Zero has no logarithm, so silence becomes
// -200; a mean square of 1 gives -0.691.
double ToLufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0; }

double Db(double power) { return power > 0 ? 10.0 * std::log10(power) : -200.0; }

}  // namespace

// On failure returns false with the reason in `error`. A file that cannot be opened reads as empty
// and is reported as not being a WAV file.
bool StereoCapture::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.size() < 44 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE") {
        error = path + " is not a WAV file";
        return false;
    }
    size_t at = 12;
    int channels = 0, bits = 0;
    while (at + 8 <= b.size()) {
        std::string id(b.data() + at, 4);
        uint32_t size = Le(b, at + 4, 4);
        size_t body = at + 8;
        if (id == "fmt " && body + 16 <= b.size()) {
            channels = static_cast<int>(Le(b, body + 2, 2));
            rate = static_cast<int>(Le(b, body + 4, 4));
            bits = static_cast<int>(Le(b, body + 14, 2));
        } else if (id == "data") {
            // Both values are still 0 if the data comes before the format chunk, so that order is
            // refused here too.
            if (channels != 2 || bits != 16) {
                error = path + " is not 16-bit stereo";
                return false;
            }
            // The size in the header may claim more than the file holds; reading then stops at the
            // real end, and an incomplete last frame is dropped.
            size_t end = std::min(b.size(), body + size);
            left.clear();
            right.clear();
            for (size_t i = body; i + 3 < end; i += 4) {
                // The cast to int16_t restores the sign: 0x8000 becomes -32768 and so -1.0, while
                // the largest positive sample stays just below 1.
                left.push_back(static_cast<float>(static_cast<int16_t>(Le(b, i, 2))) / 32768.0f);
                right.push_back(static_cast<float>(static_cast<int16_t>(Le(b, i + 2, 2))) / 32768.0f);
            }
            return true;
        }
        // Chunks are padded to an even length, so one of 5 bytes is followed by the next after 6.
        at = body + size + (size & 1);
    }
    error = path + " has no sound data";
    return false;
}

StereoCapture StereoCapture::Slice(double from, double to) const {
    StereoCapture s;
    s.rate = rate;
    auto clampAt = [&](double t) {
        return static_cast<size_t>(std::clamp(std::lround(t * rate), 0L, static_cast<long>(left.size())));
    };
    // Times outside the recording are limited to its ends, and an end before the start gives an
    // empty slice. The same positions are used for both channels, which must be equally long.
    size_t a = clampAt(from), z = std::max(a, clampAt(to));
    s.left.assign(left.begin() + static_cast<std::ptrdiff_t>(a), left.begin() + static_cast<std::ptrdiff_t>(z));
    s.right.assign(right.begin() + static_cast<std::ptrdiff_t>(a), right.begin() + static_cast<std::ptrdiff_t>(z));
    return s;
}

double IntegratedLoudness(const StereoCapture& c) {
    std::vector<double> l = KWeighted(c.left, c.rate), r = KWeighted(c.right, c.rate);
    // Blocks of 0.4 s start every 0.1 s: 19200 and 4800 samples at 48 kHz. The rate must be high
    // enough for a hop of at least one sample, or the loop below would not advance. A recording
    // shorter than one block yields no blocks and so -200.
    const size_t block = static_cast<size_t>(0.4 * c.rate), hop = block / 4;
    std::vector<double> blocks;  // each block's summed mean square of both channels
    for (size_t start = 0; start + block <= l.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i) sum += l[i] * l[i] + r[i] * r[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    // Averages the powers, not the decibel values, of the blocks strictly above the gate; 0 means
    // that none passed.
    auto gatedMean = [&](double gateLufs) {
        double sum = 0;
        size_t n = 0;
        for (double z : blocks) {
            if (ToLufs(z) > gateLufs) {
                sum += z;
                ++n;
            }
        }
        return n ? sum / static_cast<double>(n) : 0.0;
    };
    double absolute = gatedMean(-70.0);
    if (absolute <= 0) return -200.0;
    // The second gate lies 10 below the loudness of the first pass: if that was -20, blocks at -30
    // or quieter no longer count, so pauses do not pull the result down.
    return ToLufs(gatedMean(ToLufs(absolute) - 10.0));
}

// No gate here, so silence counts: a recording that is half silent reads about 3 dB lower than its
// sounding half. It also works on recordings shorter than 0.4 s.
double PlainLoudness(const StereoCapture& c) {
    std::vector<double> l = KWeighted(c.left, c.rate), r = KWeighted(c.right, c.rate);
    if (l.empty()) return -200.0;
    double sum = 0;
    for (size_t i = 0; i < l.size(); ++i) sum += l[i] * l[i] + r[i] * r[i];
    return ToLufs(sum / static_cast<double>(l.size()));
}

double TruePeakDb(const StereoCapture& c) {
    // Four phases of a Hann-windowed sinc, 16 taps a side: peaks between the samples show.
    constexpr int kPhases = 4, kHalf = 16;
    double taps[kPhases][2 * kHalf];
    for (int p = 0; p < kPhases; ++p) {
        for (int k = 0; k < 2 * kHalf; ++k) {
            // Row p holds the weights for the point p/4 of a sample before s[i]. For p = 0 that is
            // s[i] itself, already in samplePeak, which is why the loop below starts at 1.
            double x = static_cast<double>(k - kHalf + 1) - static_cast<double>(p) / kPhases;
            double sinc = x == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            double window = 0.5 + 0.5 * std::cos(kPi * x / (kHalf + 1));
            taps[p][k] = sinc * window;
        }
    }
    double samplePeak = 0;
    for (const std::vector<float>* ch : {&c.left, &c.right}) {
        for (float v : *ch) samplePeak = std::max(samplePeak, static_cast<double>(std::fabs(v)));
    }
    // A peak between two samples stands at most a few dB above them, so only the stretches
    // where the samples come within 6 dB of the highest one are worth interpolating.
    const double worth = 0.5 * samplePeak;
    double peak = samplePeak;
    for (const std::vector<float>* ch : {&c.left, &c.right}) {
        const std::vector<float>& s = *ch;
        // The taps reach from s[i - 16] to s[i + 15], so the ends are left out, and a recording
        // under 33 samples gets its plain sample peak.
        for (size_t i = kHalf; i + kHalf < s.size(); ++i) {
            // The interpolated points lie between s[i - 1] and s[i], so both neighbours have to be
            // low before the stretch is skipped.
            if (std::fabs(s[i]) < worth && std::fabs(s[i - 1]) < worth) continue;
            for (int p = 1; p < kPhases; ++p) {
                double v = 0;
                for (int k = 0; k < 2 * kHalf; ++k) v += taps[p][k] * s[i + kHalf - 1 - static_cast<size_t>(k)];
                peak = std::max(peak, std::fabs(v));
            }
        }
    }
    return peak > 0 ? 20.0 * std::log10(peak) : -200.0;
}

// An edge of 0 or less switches that side of the band off; with both off the result equals
// PowerDb.
double BandPowerDb(std::span<const float> samples, int rate, double lowHz, double highHz) {
    // Two sections of each, at the fourth-order Butterworth qualities.
    const double qs[2] = {0.5411961, 1.3065630};
    Biquad hp[2], lp[2];
    for (int i = 0; i < 2; ++i) {
        if (lowHz > 0) hp[i] = Section(rate, lowHz, qs[i], true);
        if (highHz > 0) lp[i] = Section(rate, highHz, qs[i], false);
    }
    double sum = 0;
    for (float x : samples) {
        double y = x;
        for (int i = 0; i < 2; ++i) {
            if (lowHz > 0) y = hp[i].Process(y);
            if (highHz > 0) y = lp[i].Process(y);
        }
        sum += y * y;
    }
    return samples.empty() ? -200.0 : Db(sum / static_cast<double>(samples.size()));
}

double BandPowerDb(const StereoCapture& c, double lowHz, double highHz) {
    // Decibels cannot be added, so each channel goes back to power first: two channels at -20 give
    // about -17. Two silent ones come out near -197, not -200.
    double l = std::pow(10.0, BandPowerDb(c.left, c.rate, lowHz, highHz) / 10.0);
    double r = std::pow(10.0, BandPowerDb(c.right, c.rate, lowHz, highHz) / 10.0);
    return Db(l + r);
}

double PowerDb(std::span<const float> samples) {
    double sum = 0;
    for (float x : samples) sum += static_cast<double>(x) * x;
    return samples.empty() ? -200.0 : Db(sum / static_cast<double>(samples.size()));
}

double ChannelCorrelation(const StereoCapture& c) {
    double lr = 0, ll = 0, rr = 0;
    for (size_t i = 0; i < c.left.size(); ++i) {
        lr += static_cast<double>(c.left[i]) * c.right[i];
        ll += static_cast<double>(c.left[i]) * c.left[i];
        rr += static_cast<double>(c.right[i]) * c.right[i];
    }
    // 1 for identical channels, -1 when one is the other inverted. If either channel is silent the
    // ratio is undefined, and 1 is returned.
    return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 1.0;
}

}  // namespace nw::test
