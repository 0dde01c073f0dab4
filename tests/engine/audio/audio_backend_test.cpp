// The OpenAL backend on a loopback device: what a small scene sounds like in the capture. Each
// frame mixes exactly its step of samples; the mixer's master level and interior low-pass act
// on the routed sources; each sound group's volume acts on its sources under the listener's;
// one-shots overlap; sources are placed around the listener; sources fall silent however they
// stop; a generator registered by name plays through the clips naming it; and a missing device
// leaves the game running silent.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "platform/audio.h"
#include "support/engine_fixture.h"
#include "support/sound_measure.h"
#include "test_tone.h"

namespace nw::test {
namespace {

double Rms(std::span<const float> stereo, int channel = -1) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = 0; i < stereo.size(); ++i) {
        if (channel >= 0 && static_cast<int>(i % 2) != channel) continue;
        sum += static_cast<double>(stereo[i]) * stereo[i];
        ++n;
    }
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

// How much of the signal is high frequency: the energy of the sample-to-sample steps of the left
// channel over the energy of the signal (about 2 for white noise, near 0 for a low rumble).
double HighFrequencyShare(std::span<const float> stereo) {
    double steps = 0, level = 0;
    for (size_t i = 2; i < stereo.size(); i += 2) {
        double d = stereo[i] - stereo[i - 2];
        steps += d * d;
        level += static_cast<double>(stereo[i]) * stereo[i];
    }
    return level > 0 ? steps / level : 0;
}

std::vector<float> LeftOf(std::span<const float> stereo) {
    std::vector<float> left;
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

class AudioCapture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Hiss is broadband: the low-pass and the panning show clearly on it.
        AudioClip& hiss = engine->GetAssets().Add<AudioClip>("test hiss");
        hiss.generator = "static";
        hiss.length = 2;
        // A steady tone: pitch shows as its period.
        AudioClip& hum = engine->GetAssets().Add<AudioClip>("test hum");
        hum.generator = "hum";
        hum.length = 2;
        AudioBackendOptions o;
        o.output = AudioBackendOptions::Output::Loopback;
        o.onMix = [this](std::span<const float> block) { mixed.insert(mixed.end(), block.begin(), block.end()); };
        auto b = std::make_unique<AudioBackend>(AudioLinksOf(*engine), o);
        ASSERT_TRUE(b->Running()) << b->Problem();
        backend = b.get();
        engine->AddModule(std::move(b));
    }

    // Runs `seconds` of frames and returns just their part of the mix.
    std::vector<float> Listen(double seconds) {
        size_t from = mixed.size();
        Seconds(seconds);
        return {mixed.begin() + static_cast<std::ptrdiff_t>(from), mixed.end()};
    }
    AudioMixer& Mixer() { return *engine->GetAssets().Find<AudioMixer>("Main"); }

    std::vector<float> mixed;
    AudioBackend* backend = nullptr;
};

TEST_F(AudioCapture, MixesExactlyTheFrameStepEachFrame) {
    LoadScene(R"({"objects": []})");
    for (double step : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0}) {
        SCOPED_TRACE(step);
        engine->SetFrameStep(step);
        double before = engine->GetClock().realtime;
        int64_t framesBefore = backend->MixedFrames();
        Frames(37);
        double elapsed = engine->GetClock().realtime - before;
        // 48 kHz x the time run, to the sample; a 1/144 s step (333.3 samples) must not drift.
        EXPECT_NEAR(static_cast<double>(backend->MixedFrames() - framesBefore), elapsed * 48000.0, 1.0);
    }
    EXPECT_EQ(mixed.size(), static_cast<size_t>(backend->MixedFrames()) * 2);
}

TEST_F(AudioCapture, AmbienceIsAudibleAndMasterVolumeSilencesIt) {
    LoadScene(R"({"objects": [{"name": "Ambience", "components": [
        {"type": "AudioSource", "clip": "wind", "loop": true, "output": "Main/Ambience"}]}]})");
    EXPECT_GT(Rms(Listen(2.0)), 0.01);

    ASSERT_TRUE(Mixer().SetFloat("Master Volume", -80));
    Frames(2);  // the device ramps gain changes over a few milliseconds
    EXPECT_LT(Rms(Listen(1.0)), 1e-5);

    ASSERT_TRUE(Mixer().SetFloat("Master Volume", -6));
    Frames(2);
    EXPECT_GT(Rms(Listen(1.0)), 0.005);
}

TEST_F(AudioCapture, MasterVolumeActsOnlyOnItsMixersSources) {
    LoadScene(R"({"objects": [{"name": "Unrouted", "components": [
        {"type": "AudioSource", "clip": "wind", "loop": true}]}]})");
    ASSERT_TRUE(Mixer().SetFloat("Master Volume", -80));
    EXPECT_GT(Rms(Listen(1.0)), 0.01);
}

TEST_F(AudioCapture, OneShotsOverlapEachOther) {
    LoadScene(R"({"objects": [{"name": "Player", "components": [
        {"type": "AudioSource", "playOnAwake": false}]}]})");
    auto* source = Get<AudioSource>("Player");
    auto* hiss = engine->GetAssets().Find<AudioClip>("test hiss");
    ASSERT_TRUE(source && hiss);

    source->PlayOneShot(hiss);
    double one = Rms(Listen(0.5));
    EXPECT_EQ(backend->PlayingOneShots(), 1);
    source->PlayOneShot(hiss);
    double two = Rms(Listen(0.5));
    // Both still ring: uncorrelated hiss adds in power (about +3 dB), a cut-off first one would not.
    EXPECT_EQ(backend->PlayingOneShots(), 2);
    EXPECT_GT(two * two, 1.5 * one * one);
    EXPECT_GT(one, 0.01);
}

TEST_F(AudioCapture, OneShotVolumeScaleAndSourceVolumeMultiply) {
    LoadScene(R"({"objects": [{"name": "Player", "components": [
        {"type": "AudioSource", "playOnAwake": false, "volume": 0.5}]}]})");
    auto* source = Get<AudioSource>("Player");
    auto* hiss = engine->GetAssets().Find<AudioClip>("test hiss");
    ASSERT_TRUE(source && hiss);
    source->PlayOneShot(hiss, 1.0f);
    double full = Rms(Listen(0.5));
    Seconds(2.0);  // let it end
    source->PlayOneShot(hiss, 0.25f);
    double quarter = Rms(Listen(0.5));
    EXPECT_GT(full, 0.005);
    EXPECT_NEAR(quarter / full, 0.25, 0.05);
}

TEST_F(AudioCapture, InteriorLowpassTakesTheHighsOffRoutedSources) {
    // The source's own looping clip, and one-shots of a source that never plays a clip itself
    // (the player's footsteps): both go through the group's filter.
    for (bool oneShot : {false, true}) {
        SCOPED_TRACE(oneShot ? "one-shot" : "own clip");
        LoadScene(oneShot ? R"({"objects": [{"name": "Radio", "components": [
                                {"type": "AudioSource", "playOnAwake": false, "output": "Main/Effects"}]}]})"
                          : R"({"objects": [{"name": "Radio", "components": [
                                {"type": "AudioSource", "clip": "test hiss", "loop": true, "output": "Main/Effects"}]}]})");
        auto* source = Get<AudioSource>("Radio");
        auto* hiss = engine->GetAssets().Find<AudioClip>("test hiss");
        ASSERT_TRUE(source && hiss);
        auto hear = [&](float cutoff) {
            EXPECT_TRUE(Mixer().SetFloat("LowpassInterior", cutoff));
            if (oneShot) source->PlayOneShot(hiss);
            Frames(2);
            return Listen(1.0);
        };
        std::vector<float> open = hear(22000);
        std::vector<float> muffled = hear(1000);
        EXPECT_LT(HighFrequencyShare(muffled), 0.5 * HighFrequencyShare(open));
        // Muffled, not muted: the highs fall away as behind a wall, the lows still come through.
        std::vector<float> openLeft = LeftOf(open), muffledLeft = LeftOf(muffled);
        EXPECT_LT(BandPowerDb(muffledLeft, 48000, 2000, 0), BandPowerDb(openLeft, 48000, 2000, 0) - 15);
        EXPECT_LT(BandPowerDb(muffledLeft, 48000, 4000, 0), BandPowerDb(openLeft, 48000, 4000, 0) - 25);
        EXPECT_NEAR(BandPowerDb(muffledLeft, 48000, 0, 400), BandPowerDb(openLeft, 48000, 0, 400), 3);
        EXPECT_GT(Rms(muffled), 0.2 * Rms(open));
        ASSERT_TRUE(Mixer().SetFloat("LowpassInterior", 22000));
    }
}

TEST_F(AudioCapture, PlacesSpatialSourcesAroundTheListener) {
    struct Case {
        const char* what;
        const char* sourcePosition;
        float spatialBlend;
        float listenerYaw;
        int louder;  // 0 left, 1 right, -1 centred
    };
    const Case cases[] = {
        {"to the right", "[5, 0, 0]", 1, 0, 1},
        {"to the left", "[-5, 0, 0]", 1, 0, 0},
        // Turned round, the same source is heard on the other side.
        {"right, listener turned round", "[5, 0, 0]", 1, 180, 0},
        // Facing +x, a source ahead in the world's +z lies to the listener's left.
        {"ahead, listener turned right", "[0, 0, 5]", 1, 90, 0},
        {"plain stereo", "[5, 0, 0]", 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string scene = std::string(R"({"objects": [
            {"name": "Camera", "rotation": [0, )") + std::to_string(c.listenerYaw) + R"(, 0],
             "components": [{"type": "AudioListener"}]},
            {"name": "Radio", "position": )" + c.sourcePosition + R"(, "components": [
                {"type": "AudioSource", "clip": "test hiss", "loop": true, "spatialBlend": )" +
                            std::to_string(c.spatialBlend) + R"(, "minDistance": 2}]}]})";
        LoadScene(scene);
        Frames(2);
        std::vector<float> heard = Listen(0.5);
        double left = Rms(heard, 0), right = Rms(heard, 1);
        ASSERT_GT(left + right, 0.01);
        if (c.louder < 0) {
            EXPECT_NEAR(left / right, 1.0, 0.05);
        } else {
            double near = c.louder == 1 ? right : left;
            double far = c.louder == 1 ? left : right;
            EXPECT_GT(near, 1.5 * far) << "left " << left << " right " << right;
        }
    }
}

TEST_F(AudioCapture, DistanceBeyondMinDistanceAttenuates) {
    auto heardAt = [&](float metres) {
        LoadScene(std::string(R"({"objects": [{"name": "Camera", "components": [{"type": "AudioListener"}]},
            {"name": "Radio", "position": [0, 0, )") + std::to_string(metres) + R"(], "components": [
                {"type": "AudioSource", "clip": "test hiss", "loop": true, "spatialBlend": 1,
                 "minDistance": 2, "maxDistance": 100}]}]})");
        Frames(2);
        return Rms(Listen(0.5));
    };
    double inside = heardAt(1);
    double atMin = heardAt(2);
    double far = heardAt(40);
    EXPECT_NEAR(atMin / inside, 1.0, 0.05);  // full volume up to minDistance
    EXPECT_LT(far, 0.2 * atMin);
}

// The period of the left channel in samples, by autocorrelation over the lags of 80-160 Hz: the
// hum's 120 Hz period shortens exactly as its pitch rises.
double Period(std::span<const float> stereo) {
    const size_t n = stereo.size() / 2;
    size_t best = 0;
    double bestScore = -1;
    for (size_t lag = 300; lag <= 600 && lag < n; ++lag) {
        double score = 0;
        for (size_t i = 0; i + lag < n; ++i) score += static_cast<double>(stereo[2 * i]) * stereo[2 * (i + lag)];
        score /= static_cast<double>(n - lag);
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return static_cast<double>(best);
}

TEST_F(AudioCapture, DopplerFollowsMotionScaledByTheDopplerLevel) {
    struct Case {
        const char* what;
        float startZ, speed;  // the source's start along +z and its speed; the listener faces +z
        float dopplerLevel;
        bool listenerMoves;   // the listener runs at `speed`, from the origin, instead
        double lowest, highest;  // accepted pitch ratio to the same hum standing still
    };
    // At 30 m/s the shift is 343.3 / (343.3 -+ 30): about +9.6 % coming, -8 % going.
    const Case cases[] = {
        {"coming", 40, -30, 1, false, 1.06, 1.13},
        {"going", 10, 30, 1, false, 0.88, 0.95},
        {"coming, Doppler off", 40, -30, 0, false, 0.98, 1.02},
        {"listener running towards it", 40, 30, 1, true, 1.05, 1.13},
    };
    auto heard = [&](float startZ, float speed, float dopplerLevel, bool listenerMoves) {
        LoadScene(R"({"objects": [{"name": "Camera", "components": [{"type": "AudioListener"}]},
            {"name": "Car", "components": [{"type": "AudioSource", "clip": "test hum", "loop": true,
             "spatialBlend": 1, "minDistance": 5}]}]})");
        Get<AudioSource>("Car")->dopplerLevel = dopplerLevel;
        Transform& car = Object("Car")->GetTransform();
        Transform& camera = Object("Camera")->GetTransform();
        car.SetPosition({0, 0, startZ});
        std::vector<float> mix;
        for (int frame = 0; frame < 36; ++frame) {
            float travelled = speed * static_cast<float>(frame) / 60.0f;
            if (listenerMoves) {
                camera.SetPosition({0, 0, travelled});
            } else {
                car.SetPosition({0, 0, startZ + travelled});
            }
            size_t from = mixed.size();
            Frames(1);
            if (frame >= 6) mix.insert(mix.end(), mixed.begin() + static_cast<std::ptrdiff_t>(from), mixed.end());
        }
        return Period(mix);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double still = heard(c.startZ, 0, c.dopplerLevel, false);
        double moving = heard(c.startZ, c.speed, c.dopplerLevel, c.listenerMoves);
        ASSERT_NEAR(still, 400.0, 2.0);  // 120 Hz at 48 kHz
        EXPECT_GE(still / moving, c.lowest);
        EXPECT_LE(still / moving, c.highest);
    }
}

TEST_F(AudioCapture, SourcesFallSilentHoweverTheyStop) {
    struct Case {
        const char* how;
        void (*stop)(EngineTest& t, GameObject& radio);
    };
    const Case cases[] = {
        {"Stop()", [](EngineTest&, GameObject& r) { r.GetComponent<AudioSource>()->Stop(); }},
        {"component disabled", [](EngineTest&, GameObject& r) { r.GetComponent<AudioSource>()->SetEnabled(false); }},
        {"object deactivated", [](EngineTest&, GameObject& r) { r.SetActive(false); }},
        {"object destroyed", [](EngineTest&, GameObject& r) { Scene::Destroy(r); }},
        {"muted", [](EngineTest&, GameObject& r) { r.GetComponent<AudioSource>()->mute = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        LoadScene(R"({"objects": [{"name": "Radio", "components": [
            {"type": "AudioSource", "clip": "test hiss", "loop": true}]}]})");
        EXPECT_GT(Rms(Listen(0.3)), 0.01);
        GameObject* radio = Object("Radio");
        ASSERT_NE(radio, nullptr);
        c.stop(*this, *radio);
        Frames(2);
        EXPECT_LT(Rms(Listen(0.3)), 1e-5);
    }
    EXPECT_EQ(backend->MirroredSources(), 1);  // the last scene's radio; the rest were let go
}

TEST_F(AudioCapture, PlayRestartsAndAClipRunsOutOnItsOwn) {
    AudioClip& tick = engine->GetAssets().Add<AudioClip>("test tick");
    tick.generator = "click";
    tick.length = 0.1f;
    LoadScene(R"({"objects": [{"name": "Button", "components": [
        {"type": "AudioSource", "clip": "test tick", "playOnAwake": false}]}]})");
    auto* source = Get<AudioSource>("Button");
    ASSERT_NE(source, nullptr);
    EXPECT_LT(Rms(Listen(0.2)), 1e-6);  // nothing until asked
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        source->Play();
        EXPECT_GT(Rms(Listen(0.1)), 0.005);
        EXPECT_LT(Rms(Listen(0.3)), 1e-5);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioCapture, AClipThatCannotBeMadeIsReportedOnceAndPlaysSilence) {
    AudioClip& bad = engine->GetAssets().Add<AudioClip>("test whale");
    bad.generator = "whale song";
    LoadScene(R"({"objects": [{"name": "Sea", "components": [
        {"type": "AudioSource", "clip": "test whale", "loop": true}]}]})");
    auto* source = Get<AudioSource>("Sea");
    ASSERT_NE(source, nullptr);
    source->PlayOneShot(&bad);
    EXPECT_LT(Rms(Listen(0.5)), 1e-6);
    source->Play();
    source->PlayOneShot(&bad);
    EXPECT_LT(Rms(Listen(0.5)), 1e-6);
    const auto& lines = engine->GetLog().Lines();
    auto reports = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("\"test whale\"") != std::string::npos && l.find("whale song") != std::string::npos;
    });
    EXPECT_EQ(reports, 1);

    // Another clip on the same source still plays.
    source->clip = engine->GetAssets().Find<AudioClip>("test hiss");
    source->Play();
    EXPECT_GT(Rms(Listen(0.3)), 0.01);
}

// A scene's clips are made together while it loads (spread over threads); what is heard must be
// what making each one as its source starts gives, clip for clip, and a clip that cannot be
// made is reported all the same.
TEST_F(AudioCapture, ClipsMadeTogetherAtLoadSoundAsThoseMadeOneByOne) {
    struct Kind {
        const char* generator;
        int variant;
        float length;
    } kinds[] = {{"static", 1, 2}, {"whale song", 1, 1}, {"hum", 1, 2}, {"static", 2, 1.5f}, {"hum", 3, 0.7f}};
    // Two sets of equal clips: the first made at the load, the second each on its first play.
    auto name = [](int set, size_t k) { return "test clip " + std::to_string(set) + "." + std::to_string(k); };
    for (int set = 0; set < 2; ++set) {
        for (size_t k = 0; k < std::size(kinds); ++k) {
            AudioClip& c = engine->GetAssets().Add<AudioClip>(name(set, k));
            c.generator = kinds[k].generator;
            c.variant = kinds[k].variant;
            c.length = kinds[k].length;
        }
    }
    auto scene = [&](int set, bool clipsAtLoad) {
        std::string objects;
        for (size_t k = 0; k < std::size(kinds); ++k) {
            objects += std::string(k ? "," : "") + R"({"name": "S)" + std::to_string(k) +
                       R"(", "components": [{"type": "AudioSource", "loop": true, "volume": 0.2)" +
                       (clipsAtLoad ? R"(, "clip": ")" + name(set, k) + "\"" : std::string(R"(, "playOnAwake": false)")) +
                       "}]}";
        }
        return R"({"objects": [)" + objects + "]}";
    };
    LoadScene(scene(0, true));
    const std::vector<float> together = Listen(0.5);
    EXPECT_GT(Rms(together), 0.01);

    LoadScene(scene(1, false));
    for (size_t k = 0; k < std::size(kinds); ++k) {
        auto* source = Get<AudioSource>("S" + std::to_string(k));
        ASSERT_NE(source, nullptr);
        source->clip = engine->GetAssets().Find<AudioClip>(name(1, k));
        source->Play();
    }
    const std::vector<float> oneByOne = Listen(0.5);
    ASSERT_EQ(together.size(), oneByOne.size());
    EXPECT_TRUE(together == oneByOne) << "the clips made at the load sound otherwise";

    for (int set = 0; set < 2; ++set) {
        const std::string quoted = "\"" + name(set, 1) + "\"";
        EXPECT_EQ(LogLinesWith(quoted), 1) << quoted;
    }
}

// Clips made ahead (the whole library while the title shows) are taken by the loads and plays
// that need them: what is heard is what making each one at its load gives, a clip changed since
// is made again, one that cannot be made is reported once, and one no scene took at first is
// made all the same and kept for the scene that does. Asked for during a load, the making ahead
// starts once that load's own clips are made.
TEST_F(AudioCapture, ClipsMadeAheadSoundAsThoseMadeWhenNeeded) {
    struct Kind {
        const char* generator;
        int variant;
        float length;
        const char* changedTo;  // the generator the clip is given after it was started ahead
    } kinds[] = {{"static", 1, 2, nullptr},
                 {"whale song", 1, 1, nullptr},
                 {"wind", 1, 1, nullptr},  // stereo
                 {"hum", 1, 2, nullptr},
                 {"hum", 2, 1.5f, "static"},
                 {"static", 3, 0.7f, nullptr},
                 {"static", 4, 1, nullptr}};  // the last no scene of the test loads at first
    constexpr size_t kLater = std::size(kinds) - 1;
    auto name = [](int set, size_t k) { return "test ahead " + std::to_string(set) + "." + std::to_string(k); };
    std::vector<const AudioClip*> ahead;
    for (int set = 0; set < 2; ++set) {
        for (size_t k = 0; k < std::size(kinds); ++k) {
            AudioClip& c = engine->GetAssets().Add<AudioClip>(name(set, k));
            c.generator = kinds[k].generator;
            c.variant = kinds[k].variant;
            c.length = kinds[k].length;
            if (set == 0) ahead.push_back(&c);
        }
    }
    // Asked for while a scene's own clip is still being made: the making ahead waits for it.
    LoadScene(R"({"objects": [{"name": "Hiss", "components": [{"type": "AudioSource", "clip": "test hiss"}]}]})");
    backend->Anticipate(ahead);
    EXPECT_GT(Rms(Listen(0.1)), 0.01);
    for (int set = 0; set < 2; ++set) {
        for (size_t k = 0; k < std::size(kinds); ++k) {
            if (kinds[k].changedTo) engine->GetAssets().Find<AudioClip>(name(set, k))->generator = kinds[k].changedTo;
        }
    }
    auto scene = [&](int set, size_t from, size_t to) {
        std::string objects;
        for (size_t k = from; k < to; ++k) {
            objects += std::string(k > from ? "," : "") + R"({"name": "S)" + std::to_string(k) +
                       R"(", "components": [{"type": "AudioSource", "loop": true, "volume": 0.2, "clip": ")" +
                       name(set, k) + "\"}]}";
        }
        return R"({"objects": [)" + objects + "]}";
    };
    LoadScene(scene(0, 0, kLater));
    const std::vector<float> madeAhead = Listen(0.5);
    EXPECT_GT(Rms(madeAhead), 0.01);
    LoadScene(scene(1, 0, kLater));
    const std::vector<float> madeAtLoad = Listen(0.5);
    ASSERT_EQ(madeAhead.size(), madeAtLoad.size());
    EXPECT_TRUE(madeAhead == madeAtLoad) << "the clips made ahead sound otherwise";
    for (int set = 0; set < 2; ++set) {
        const std::string quoted = "\"" + name(set, 1) + "\"";
        EXPECT_EQ(LogLinesWith(quoted), 1) << quoted;
    }

    // The clip no scene took is made all the same, and kept until a later scene takes it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (backend->ClipsAheadUnmade() > 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Seconds(0.05);
    }
    ASSERT_EQ(backend->ClipsAheadUnmade(), 0u);
    LoadScene(scene(0, kLater, kLater + 1));
    const std::vector<float> keptAhead = Listen(0.3);
    LoadScene(scene(1, kLater, kLater + 1));
    const std::vector<float> madeLater = Listen(0.3);
    EXPECT_GT(Rms(keptAhead), 0.01);
    EXPECT_TRUE(keptAhead == madeLater) << "the clip kept ahead sounds otherwise";
}

TEST_F(AudioCapture, AGeneratorRegisteredByNamePlaysThroughAClipNamingIt) {
    SoundGenerators().Register("test tone", {RenderTestTone, true, 0.1f});
    AudioClip& tone = engine->GetAssets().Add<AudioClip>("test tone clip");
    tone.generator = "test tone";
    tone.length = 2;
    lastTestTone = {};
    LoadScene(R"({"objects": [{"name": "Tuner", "components": [
        {"type": "AudioSource", "clip": "test tone clip", "loop": true}]}]})");
    EXPECT_GT(Rms(Listen(0.5)), 0.01);
    EXPECT_EQ(lastTestTone.calls, 1);
    EXPECT_EQ(LogLinesWith("test tone"), 0);
}

TEST_F(AudioCapture, ListenerVolumeScalesEverything) {
    LoadScene(R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "clip": "test hiss", "loop": true}]}]})");
    Frames(2);
    double full = Rms(Listen(0.5));
    AudioListener::SetVolume(0.5f);
    Frames(2);
    double half = Rms(Listen(0.5));
    AudioListener::SetVolume(0.0f);
    Frames(2);
    double none = Rms(Listen(0.5));
    EXPECT_NEAR(half / full, 0.5, 0.05);
    EXPECT_LT(none, 1e-5);
}

// A source's level is its volume x its group's volume x the master (listener) volume; a one-shot
// goes through its source's group.
TEST_F(AudioCapture, EachGroupsVolumeActsOnItsSourcesUnderTheMaster) {
    struct Case {
        const char* name;
        const char* group;  // nullptr: the field left out
        bool oneShot;
        float master, ambience, effects, interface;
        double ratio;  // heard against the same source with every volume at 1
    };
    const Case cases[] = {
        {"effects lowered", "Effects", false, 1, 1, 0.5f, 1, 0.5},
        {"the other groups leave effects alone", "Effects", false, 1, 0.2f, 1, 0.3f, 1},
        {"ambience lowered", "Ambience", false, 1, 0.25f, 1, 1, 0.25},
        {"interface lowered, effects not its group", "Interface", false, 1, 1, 0.1f, 0.5f, 0.5},
        {"master times group", "Ambience", false, 0.5f, 0.5f, 1, 1, 0.25},
        {"a source naming no group is effects", nullptr, false, 1, 0.3f, 0.5f, 0.3f, 0.5},
        {"a silenced group", "Interface", false, 1, 1, 1, 0, 0},
        {"a volume past 1 is held at 1", "Effects", false, 1, 1, 3, 1, 1},
        {"a one-shot takes its source's group", "Interface", true, 1, 1, 0.2f, 0.5f, 0.5},
        {"a one-shot under master and group", "Effects", true, 0.5f, 1, 0.5f, 1, 0.25},
    };
    auto* hiss = engine->GetAssets().Find<AudioClip>("test hiss");
    ASSERT_TRUE(hiss);
    auto setVolumes = [](float master, float ambience, float effects, float interface) {
        AudioListener::SetVolume(master);
        AudioListener::SetGroupVolume(SoundGroup::Ambience, ambience);
        AudioListener::SetGroupVolume(SoundGroup::Effects, effects);
        AudioListener::SetGroupVolume(SoundGroup::Interface, interface);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string group = c.group ? std::string(R"("group": ")") + c.group + R"(", )" : "";
        const std::string loop = c.oneShot ? R"("playOnAwake": false)" : R"("clip": "test hiss", "loop": true)";
        LoadScene(R"({"objects": [{"name": "Radio", "components": [{"type": "AudioSource", )" + group + loop +
                  "}]}]}");
        auto* source = Get<AudioSource>("Radio");
        ASSERT_TRUE(source);
        auto listen = [&] {
            Frames(2);  // the device ramps gain changes over a few milliseconds
            if (c.oneShot) source->PlayOneShot(hiss);
            const double rms = Rms(Listen(0.5));
            if (c.oneShot) Seconds(2.0);  // let it end
            return rms;
        };
        setVolumes(1, 1, 1, 1);
        const double full = listen();
        ASSERT_GT(full, 0.005);
        setVolumes(c.master, c.ambience, c.effects, c.interface);
        const double heard = listen();
        if (c.ratio == 0) EXPECT_LT(heard, 1e-5);
        else EXPECT_NEAR(heard / full, c.ratio, 0.05);
    }
}

// A scene naming no group is refused with the field's line; a value only code could write is
// reported once and heard as the default group, effects.
TEST_F(AudioCapture, AGroupThatIsNoneOfTheThreeIsReportedAndHeardAsEffects) {
    std::string problem;
    EXPECT_FALSE(engine->LoadSceneFromText("test", R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "group": "Music", "clip": "test hiss", "loop": true}]}]})", problem));
    EXPECT_NE(problem.find(R"(object "Radio", component AudioSource, field group)"), std::string::npos) << problem;

    LoadScene(R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "group": "Ambience", "clip": "test hiss", "loop": true}]}]})");
    auto* source = Get<AudioSource>("Radio");
    ASSERT_TRUE(source);
    const size_t logged = engine->GetLog().Lines().size();
    source->group = static_cast<SoundGroup>(7);
    AudioListener::SetGroupVolume(SoundGroup::Ambience, 0);
    Frames(2);
    const double full = Rms(Listen(0.5));
    AudioListener::SetGroupVolume(SoundGroup::Effects, 0.5f);
    Frames(2);
    const double half = Rms(Listen(0.5));
    EXPECT_GT(full, 0.005);
    EXPECT_NEAR(half / full, 0.5, 0.05);
    const auto& log = engine->GetLog().Lines();
    const auto lines = std::count_if(log.begin() + static_cast<std::ptrdiff_t>(logged), log.end(), [](const std::string& l) {
        return l.find(R"(object "Radio", component AudioSource, field group)") != std::string::npos;
    });
    EXPECT_EQ(lines, 1);
}

TEST(AudioBackendDevice, MissingDeviceWarnsOnceAndTheGameRunsSilent) {
    RegisterGameTypes();
    EngineOptions o;
    o.gameDir = FixtureGameDir();
    o.echoLog = false;
    Engine engine(o);
    std::vector<std::string> problems;
    ASSERT_TRUE(engine.LoadProject(problems));
    AudioBackendOptions audio;
    audio.deviceName = "nightwood test: no such device";
    auto backend = std::make_unique<AudioBackend>(AudioLinksOf(engine), audio);
    EXPECT_FALSE(backend->Running());
    engine.AddModule(std::move(backend));
    std::string problem;
    ASSERT_TRUE(engine.LoadSceneFromText("test", R"({"objects": [{"name": "Button", "components": [
        {"type": "AudioSource", "clip": "ui click"}]}]})", problem)) << problem;
    for (int i = 0; i < 30; ++i) engine.RunFrame();

    auto warnings = std::count_if(engine.GetLog().Lines().begin(), engine.GetLog().Lines().end(),
                                  [](const std::string& l) { return l.find("without sound") != std::string::npos; });
    EXPECT_EQ(warnings, 1);
    // The sound state still advances: the click has played out.
    auto* source = engine.GetWorld().Find("Button")->GetComponent<AudioSource>();
    EXPECT_EQ(source->PlayCount(), 1);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace nw::test
