// The synthesised clips: the same clip always renders the same samples, every generator the game
// registers gives an audible, unclipped clip of exactly the asked length, loops join without a
// click, a generator registered by name renders at its own loop and level, and every clip of the
// game's list renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/synth/clip_synth.h"
#include "engine/core/json_value.h"
#include "game/game_types.h"
#include "game/sounds/game_sounds.h"
#include "test_tone.h"

namespace nw::test {
namespace {

struct Pcm {
    std::vector<float> samples;  // interleaved
    int channels = 1;
    double rms = 0;
    float peak = 0;
    bool finite = true;

    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
    std::vector<float> Channel(int c) const {
        std::vector<float> one;
        for (size_t i = static_cast<size_t>(c); i < samples.size(); i += static_cast<size_t>(channels)) {
            one.push_back(samples[i]);
        }
        return one;
    }
};

Pcm Render(std::string_view generator, float seconds, int variant = 1) {
    Pcm p;
    std::string error;
    EXPECT_TRUE(ClipSynth::Render({generator, variant, seconds}, p.samples, p.channels, error)) << error;
    double sum = 0;
    for (float s : p.samples) {
        p.finite = p.finite && std::isfinite(s);
        sum += static_cast<double>(s) * s;
        p.peak = std::max(p.peak, std::fabs(s));
    }
    if (!p.samples.empty()) p.rms = std::sqrt(sum / static_cast<double>(p.samples.size()));
    return p;
}

size_t SamplesFor(float seconds) { return static_cast<size_t>(std::lround(seconds * ClipSynth::kSampleRate)); }

// Clips render through the generators start-up registered; the game's own are listed from a
// table of their own, so generators other tests register never join "every generator".
class ClipSynthesis : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGameTypes(); }
    void SetUp() override { RegisterGameSounds(gameSounds); }

    struct Named {
        std::string name;
        const SoundGenerator* generator;
    };
    std::vector<Named> Generators() {
        std::vector<Named> all;
        for (std::string& name : gameSounds.Names()) {
            const SoundGenerator* g = gameSounds.Find(name);
            all.push_back({std::move(name), g});
        }
        return all;
    }

    NamedRegistry<SoundGenerator> gameSounds;
};
using GameClipList = ClipSynthesis;

void ExpectAudibleAndUnclipped(const Pcm& p) {
    EXPECT_TRUE(p.finite);
    EXPECT_GT(p.rms, 0.002);  // about -54 dBFS: well above silence
    EXPECT_GT(p.peak, 0.05f);
    EXPECT_LE(p.peak, ClipSynth::kPeakCeiling + 1e-6f);
}

TEST_F(ClipSynthesis, EveryGeneratorGivesAudibleUnclippedPcmOfTheClipsLength) {
    // A length shorter than most sounds (they are cut and faded) and one that holds several events.
    for (const auto& [name, g] : Generators()) {
        for (float seconds : {0.3f, 2.5f}) {
            SCOPED_TRACE(name + " at " + std::to_string(seconds) + " s");
            Pcm p = Render(name, seconds);
            EXPECT_EQ(p.channels, g->channels);
            EXPECT_EQ(p.Frames(), SamplesFor(seconds));
            EXPECT_EQ(p.samples.size(), SamplesFor(seconds) * static_cast<size_t>(g->channels));
            ExpectAudibleAndUnclipped(p);
        }
    }
}

TEST_F(ClipSynthesis, IsDeterministicAndTakesDiffer) {
    for (const auto& [name, g] : Generators()) {
        SCOPED_TRACE(name);
        Pcm a = Render(name, 1.0f, 2);
        Pcm b = Render(name, 1.0f, 2);
        Pcm other = Render(name, 1.0f, 3);
        EXPECT_EQ(a.samples, b.samples);
        EXPECT_NE(a.samples, other.samples);
    }
}

TEST_F(ClipSynthesis, LoopsJoinWithoutAClick) {
    int loops = 0;
    for (const auto& [name, g] : Generators()) {
        if (!g->loops) continue;
        ++loops;
        // Several lengths and takes: a plain cut can land on a quiet sample by luck, not often.
        for (auto [seconds, variant] : {std::pair{1.5f, 1}, {4.0f, 1}, {6.0f, 2}, {9.5f, 2}, {3.0f, 3}}) {
            SCOPED_TRACE(name + " at " + std::to_string(seconds) + " s, take " +
                         std::to_string(variant));
            Pcm p = Render(name, seconds, variant);
            ASSERT_GT(p.Frames(), 2u);
            // Played on repeat, the last sample runs straight into the first: that step must look
            // like any other step of the sound, not like a click, in each channel.
            for (int c = 0; c < p.channels; ++c) {
                std::vector<float> ch = p.Channel(c);
                double sum = 0;
                for (size_t i = 1; i < ch.size(); ++i) {
                    double d = ch[i] - ch[i - 1];
                    sum += d * d;
                }
                double typicalStep = std::sqrt(sum / static_cast<double>(ch.size() - 1));
                double seam = std::fabs(ch.front() - ch.back());
                EXPECT_LE(seam, 4.0 * typicalStep) << "channel " << c << ", typical step " << typicalStep;
            }
        }
    }
    EXPECT_GE(loops, 3);  // wind, forest, static at least
}

TEST_F(ClipSynthesis, OneShotsStartAndEndAtSilence) {
    for (const auto& [name, g] : Generators()) {
        if (g->loops) continue;
        SCOPED_TRACE(name);
        Pcm p = Render(name, 0.25f);  // cut short: the fade must still bring it down
        for (int c = 0; c < p.channels; ++c) {
            std::vector<float> ch = p.Channel(c);
            ASSERT_FALSE(ch.empty());
            EXPECT_LT(std::fabs(ch.front()), 0.01f);
            EXPECT_LT(std::fabs(ch.back()), 0.01f);
        }
    }
}

TEST_F(ClipSynthesis, RendersARegisteredGeneratorAtItsOwnLoopAndLevel) {
    struct Case {
        const char* name;
        bool loops;
        float level;
        float seconds;
        int variant;
    };
    const Case cases[] = {
        {"test tone once", false, 0.4f, 0.5f, 3},  // a one-shot is set by its peak
        {"test tone bed", true, 0.1f, 2.0f, 2},    // a loop by its loudness, rendered past its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundGenerators().Register(c.name, {RenderTestTone, c.loops, c.level});
        lastTestTone = {};
        Pcm p = Render(c.name, c.seconds, c.variant);
        const size_t samples = SamplesFor(c.seconds);
        EXPECT_EQ(lastTestTone.calls, 1);
        EXPECT_EQ(lastTestTone.in.variant, c.variant);
        EXPECT_EQ(lastTestTone.in.clipSamples, samples);
        EXPECT_EQ(lastTestTone.rendered,
                  samples + (c.loops ? ClipSynth::LoopFadeSamples(samples, ClipSynth::kSampleRate) : 0));
        EXPECT_EQ(p.samples.size(), samples);
        EXPECT_NEAR(c.loops ? p.rms : p.peak, c.level, 1e-4);
    }
}

TEST_F(ClipSynthesis, AStereoGeneratorKeepsItsChannelsApart) {
    SoundGenerators().Register("test tone left", {RenderTestToneLeft, true, 0.1f, 2});
    lastTestTone = {};
    Pcm p = Render("test tone left", 2.0f);
    const size_t samples = SamplesFor(2.0f);
    EXPECT_EQ(lastTestTone.in.channels, 2);
    EXPECT_EQ(lastTestTone.rendered, 2 * (samples + ClipSynth::LoopFadeSamples(samples, ClipSynth::kSampleRate)));
    ASSERT_EQ(p.channels, 2);
    EXPECT_EQ(p.Frames(), samples);
    std::vector<float> left = p.Channel(0), right = p.Channel(1);
    EXPECT_GT(*std::max_element(left.begin(), left.end()), 0.05f);
    EXPECT_EQ(*std::max_element(right.begin(), right.end()), 0.0f);
    EXPECT_EQ(*std::min_element(right.begin(), right.end()), 0.0f);
    // The level is the clip's, over both channels: the silent side takes half the power.
    EXPECT_NEAR(p.rms, 0.1, 1e-4);
}

TEST_F(ClipSynthesis, StereoBedsAreDecorrelatedAndBalanced) {
    int beds = 0;
    for (const auto& [name, g] : Generators()) {
        if (g->channels != 2) continue;
        ++beds;
        SCOPED_TRACE(name);
        Pcm p = Render(name, 20.0f);  // long enough for the placed voices to even out
        std::vector<float> left = p.Channel(0), right = p.Channel(1);
        double lr = 0, ll = 0, rr = 0;
        for (size_t i = 0; i < left.size(); ++i) {
            lr += static_cast<double>(left[i]) * right[i];
            ll += static_cast<double>(left[i]) * left[i];
            rr += static_cast<double>(right[i]) * right[i];
        }
        ASSERT_GT(ll * rr, 0);
        // Two sides of one place, not one sound copied: a copy correlates at 1.
        EXPECT_LT(lr / std::sqrt(ll * rr), 0.6);
        EXPECT_NEAR(10 * std::log10(ll / rr), 0.0, 3.0) << "neither side more than 3 dB louder";
    }
    EXPECT_GE(beds, 3);
}

TEST_F(ClipSynthesis, RefusesBadRequests) {
    // Registered by name but with nothing to call.
    SoundGenerators().Register("test nothing", {nullptr, false, 0.5f});
    struct Case {
        const char* generator;
        float seconds;
        const char* mentions;
    };
    const Case cases[] = {
        {"whale song", 1.0f, "whale song"},
        {"test nothing", 1.0f, "test nothing"},
        {"wind", 0.0f, "length"},
        {"wind", -2.0f, "length"},
        {"wind", ClipSynth::kMaxSeconds + 1, "length"},
        {"wind", std::nanf(""), "length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.generator) + " " + std::to_string(c.seconds));
        std::vector<float> out{1, 2, 3};
        std::string error;
        int channels = 0;
        EXPECT_FALSE(ClipSynth::Render({c.generator, 1, c.seconds}, out, channels, error));
        EXPECT_TRUE(out.empty());
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST_F(GameClipList, EveryClipNamesAGeneratorAndRendersAtItsLength) {
    Value doc;
    std::string error;
    ASSERT_TRUE(ParseJsonFile(std::string(NW_GAME_DIR) + "/assets/clips.json", doc, error)) << error;
    const Value* assets = doc.Find("assets");
    ASSERT_TRUE(assets && assets->IsArray());
    ASSERT_FALSE(assets->AsArray().empty());
    for (const Value& clip : assets->AsArray()) {
        const Value* name = clip.Find("name");
        const Value* generator = clip.Find("generator");
        const Value* length = clip.Find("length");
        const Value* variant = clip.Find("variant");
        ASSERT_TRUE(name && name->IsString());
        SCOPED_TRACE(name->AsString());
        ASSERT_TRUE(generator && generator->IsString());
        ASSERT_TRUE(length && length->IsNumber());
        EXPECT_NE(SoundGenerators().Find(generator->AsString()), nullptr);
        auto seconds = static_cast<float>(length->AsNumber());
        Pcm p = Render(generator->AsString(), seconds, variant ? static_cast<int>(variant->AsNumber()) : 1);
        EXPECT_EQ(p.Frames(), SamplesFor(seconds));
        ExpectAudibleAndUnclipped(p);
    }
}

}  // namespace
}  // namespace nw::test
