// The capture measurements against signals whose answers are known: EBU Tech 3341's reference
// (a 1 kHz sine at -23 dBFS in both channels reads -23 LUFS), silence gated out, a peak between
// the samples, band powers and the channels' likeness.
#include "support/sound_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace nw::test {
namespace {

StereoCapture Sine(double hz, double peakDb, double seconds, double phase = 0, bool rightToo = true) {
    StereoCapture c;
    const double a = std::pow(10.0, peakDb / 20.0);
    const auto n = static_cast<size_t>(seconds * c.rate);
    for (size_t i = 0; i < n; ++i) {
        auto v = static_cast<float>(a * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / c.rate + phase));
        c.left.push_back(v);
        c.right.push_back(rightToo ? v : 0.0f);
    }
    return c;
}

TEST(SoundMeasure, LoudnessReadsTheReferenceSineAndGatesSilenceOut) {
    StereoCapture reference = Sine(1000, -23, 20);
    EXPECT_NEAR(IntegratedLoudness(reference), -23.0, 0.1);
    EXPECT_NEAR(PlainLoudness(reference), -23.0, 0.1);
    // One channel carries half the power.
    EXPECT_NEAR(IntegratedLoudness(Sine(1000, -23, 20, 0, false)), -26.0, 0.1);
    // Ten seconds of silence after it change nothing: the absolute gate drops them.
    StereoCapture withSilence = reference;
    withSilence.left.resize(reference.left.size() * 3 / 2, 0.0f);
    withSilence.right.resize(reference.right.size() * 3 / 2, 0.0f);
    EXPECT_NEAR(IntegratedLoudness(withSilence), -23.0, 0.1);
    EXPECT_LT(PlainLoudness(withSilence), -24.0) << "the plain level counts the silence";
    EXPECT_LE(IntegratedLoudness(Sine(1000, -200, 5)), -70);
}

TEST(SoundMeasure, TruePeakFindsThePeakBetweenTheSamples) {
    // A quarter of the rate, started at 45 degrees: every sample lands at 0.707 of the peak.
    StereoCapture between = Sine(12000, -6, 1, std::numbers::pi / 4);
    float samplePeak = 0;
    for (float v : between.left) samplePeak = std::max(samplePeak, std::fabs(v));
    ASSERT_NEAR(20 * std::log10(samplePeak), -9.0, 0.1);
    EXPECT_NEAR(TruePeakDb(between), -6.0, 0.3);
    EXPECT_NEAR(TruePeakDb(Sine(440, -1, 1)), -1.0, 0.1);
}

TEST(SoundMeasure, BandPowerKeepsToItsBand) {
    StereoCapture tone = Sine(4000, -10, 2);
    const double full = PowerDb(tone.left);  // -13 dB: a sine's mean square is half its peak's
    EXPECT_NEAR(full, -13.0, 0.1);
    EXPECT_NEAR(BandPowerDb(tone.left, tone.rate, 2000, 0), full, 0.5);
    EXPECT_LT(BandPowerDb(tone.left, tone.rate, 0, 300), full - 60);
    EXPECT_NEAR(BandPowerDb(tone, 2000, 0), full + 3.0, 0.5) << "both channels add";
}

TEST(SoundMeasure, CorrelationTellsACopyFromTwoSounds) {
    EXPECT_NEAR(ChannelCorrelation(Sine(500, -10, 1)), 1.0, 1e-6);
    StereoCapture two = Sine(500, -10, 1);
    StereoCapture other = Sine(733, -10, 1);
    two.right = other.left;
    EXPECT_LT(std::fabs(ChannelCorrelation(two)), 0.05);
}

}  // namespace
}  // namespace nw::test
