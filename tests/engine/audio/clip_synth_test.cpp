// The synthesised clips: the same clip always renders the same samples, every generator gives an
// audible, unclipped clip of exactly the asked length, loops join without a click, and every
// clip of the game's list renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/synth/clip_synth.h"
#include "engine/core/json_value.h"

namespace nw::test {
namespace {

struct Pcm {
    std::vector<float> samples;
    double rms = 0;
    float peak = 0;
    bool finite = true;
};

Pcm Render(std::string_view generator, float seconds, int variant = 1) {
    Pcm p;
    std::string error;
    EXPECT_TRUE(ClipSynth::Render({generator, variant, seconds}, p.samples, error)) << error;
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

void ExpectAudibleAndUnclipped(const Pcm& p) {
    EXPECT_TRUE(p.finite);
    EXPECT_GT(p.rms, 0.002);  // about -54 dBFS: well above silence
    EXPECT_GT(p.peak, 0.05f);
    EXPECT_LE(p.peak, ClipSynth::kPeakCeiling + 1e-6f);
}

TEST(ClipSynthesis, EveryGeneratorGivesAudibleUnclippedPcmOfTheClipsLength) {
    // A length shorter than most sounds (they are cut and faded) and one that holds several events.
    for (const GeneratorInfo& g : ClipSynth::All()) {
        for (float seconds : {0.3f, 2.5f}) {
            SCOPED_TRACE(std::string(g.name) + " at " + std::to_string(seconds) + " s");
            Pcm p = Render(g.name, seconds);
            EXPECT_EQ(p.samples.size(), SamplesFor(seconds));
            ExpectAudibleAndUnclipped(p);
        }
    }
}

TEST(ClipSynthesis, IsDeterministicAndTakesDiffer) {
    for (const GeneratorInfo& g : ClipSynth::All()) {
        SCOPED_TRACE(std::string(g.name));
        Pcm a = Render(g.name, 1.0f, 2);
        Pcm b = Render(g.name, 1.0f, 2);
        Pcm other = Render(g.name, 1.0f, 3);
        EXPECT_EQ(a.samples, b.samples);
        EXPECT_NE(a.samples, other.samples);
    }
}

TEST(ClipSynthesis, LoopsJoinWithoutAClick) {
    int loops = 0;
    for (const GeneratorInfo& g : ClipSynth::All()) {
        if (!g.loops) continue;
        ++loops;
        // Several lengths and takes: a plain cut can land on a quiet sample by luck, not often.
        for (auto [seconds, variant] : {std::pair{1.5f, 1}, {4.0f, 1}, {6.0f, 2}, {9.5f, 2}, {3.0f, 3}}) {
            SCOPED_TRACE(std::string(g.name) + " at " + std::to_string(seconds) + " s, take " +
                         std::to_string(variant));
            Pcm p = Render(g.name, seconds, variant);
            ASSERT_GT(p.samples.size(), 2u);
            // Played on repeat, the last sample runs straight into the first: that step must look
            // like any other step of the sound, not like a click.
            double sum = 0;
            for (size_t i = 1; i < p.samples.size(); ++i) {
                double d = p.samples[i] - p.samples[i - 1];
                sum += d * d;
            }
            double typicalStep = std::sqrt(sum / static_cast<double>(p.samples.size() - 1));
            double seam = std::fabs(p.samples.front() - p.samples.back());
            EXPECT_LE(seam, 4.0 * typicalStep) << "typical step " << typicalStep;
        }
    }
    EXPECT_GE(loops, 3);  // wind, forest, static at least
}

TEST(ClipSynthesis, OneShotsStartAndEndAtSilence) {
    for (const GeneratorInfo& g : ClipSynth::All()) {
        if (g.loops) continue;
        SCOPED_TRACE(std::string(g.name));
        Pcm p = Render(g.name, 0.25f);  // cut short: the fade must still bring it down
        ASSERT_FALSE(p.samples.empty());
        EXPECT_LT(std::fabs(p.samples.front()), 0.01f);
        EXPECT_LT(std::fabs(p.samples.back()), 0.01f);
    }
}

TEST(ClipSynthesis, RefusesBadRequests) {
    struct Case {
        const char* generator;
        float seconds;
        const char* mentions;
    };
    const Case cases[] = {
        {"whale song", 1.0f, "whale song"},
        {"wind", 0.0f, "length"},
        {"wind", -2.0f, "length"},
        {"wind", ClipSynth::kMaxSeconds + 1, "length"},
        {"wind", std::nanf(""), "length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.generator) + " " + std::to_string(c.seconds));
        std::vector<float> out{1, 2, 3};
        std::string error;
        EXPECT_FALSE(ClipSynth::Render({c.generator, 1, c.seconds}, out, error));
        EXPECT_TRUE(out.empty());
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(GameClipList, EveryClipNamesAGeneratorAndRendersAtItsLength) {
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
        EXPECT_NE(ClipSynth::Find(generator->AsString()), nullptr);
        auto seconds = static_cast<float>(length->AsNumber());
        Pcm p = Render(generator->AsString(), seconds, variant ? static_cast<int>(variant->AsNumber()) : 1);
        EXPECT_EQ(p.samples.size(), SamplesFor(seconds));
        ExpectAudibleAndUnclipped(p);
    }
}

}  // namespace
}  // namespace nw::test
