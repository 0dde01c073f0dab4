// The image effects drawn for real on Mesa's software renderer: a known gradient goes in as the
// scene, the chain runs with the camera's effect components, and the picture is read back.
#include "engine/render/post/post_chain.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/effects.h"
#include "support/engine_fixture.h"
#include "support/image_similarity.h"
#include "tests/engine/render/post/offscreen_gl.h"

namespace nw::test {
namespace {

using Pixels = std::vector<uint8_t>;

// r rises to the right, g upwards, b falls to the right; each texel holds the value at its centre,
// so linear filtering reproduces the ramp exactly at any scale.
Pixels Gradient(int w, int h) {
    Pixels p(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / static_cast<float>(w), v = (y + 0.5f) / static_cast<float>(h);
            uint8_t* px = &p[static_cast<size_t>((y * w + x) * 4)];
            px[0] = static_cast<uint8_t>(std::lround(u * 255));
            px[1] = static_cast<uint8_t>(std::lround(v * 255));
            px[2] = static_cast<uint8_t>(std::lround((1 - u) * 255));
            px[3] = 255;
        }
    }
    return p;
}

// A night picture with shapes in it: dark sky over lit ground, two trunks, a dark figure and its
// pale head.
Pixels NightShapes(int w, int h) {
    Pixels p(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / static_cast<float>(w), v = (y + 0.5f) / static_cast<float>(h);
            uint8_t value = v < 0.45f ? 70 : 14;  // rows from the bottom: ground, then sky
            if (std::fabs(u - 0.2f) < 0.03f || std::fabs(u - 0.78f) < 0.04f) value = 45;
            if (std::fabs(u - 0.5f) < 0.025f && v < 0.62f && v > 0.25f) value = 8;
            if (std::hypot((u - 0.5f) * w / h, v - 0.66f) < 0.04f) value = 190;
            uint8_t* px = &p[static_cast<size_t>((y * w + x) * 4)];
            px[0] = px[1] = px[2] = value;
            px[3] = 255;
        }
    }
    return p;
}

Pixels Uniform(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Pixels p(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < p.size(); i += 4) p[i] = r, p[i + 1] = g, p[i + 2] = b, p[i + 3] = 255;
    return p;
}

float Luma(const uint8_t* px) { return 0.2126f * px[0] + 0.7152f * px[1] + 0.0722f * px[2]; }

// Mean squared luminance step between horizontal neighbours: small for a smooth picture, large
// for static.
double NeighbourEnergy(const Pixels& p, int w, int h) {
    double sum = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
            const size_t i = static_cast<size_t>((y * w + x) * 4);
            const double d = Luma(&p[i]) - Luma(&p[i + 4]);
            sum += d * d;
        }
    }
    return sum / ((w - 1) * h);
}

double MeanAbsDifference(const Pixels& a, const Pixels& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / static_cast<double>(a.size());
}

// A perspective camera at the origin looking down -z (column-major, as the renderer hands it).
void Perspective(float out[16], float aspect, float nearPlane, float farPlane) {
    const float f = 1 / std::tan(30 * kDeg2Rad);
    std::fill(out, out + 16, 0.0f);
    out[0] = f / aspect;
    out[5] = f;
    out[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    out[11] = -1;
    out[14] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
}

class PostPasses : public EngineTest {
protected:
    void SetUp() override {
        if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        EngineTest::SetUp();
        std::string problem;
        ASSERT_TRUE(gl.Start(problem)) << problem;
        chain = std::make_unique<PostChain>();
        ASSERT_TRUE(chain->Init(problem)) << problem;
    }
    void TearDown() override {
        scene.reset();
        target.reset();
        chain.reset();
        gl.Stop();
        EngineTest::TearDown();
    }

    // A camera object "Camera" carrying `components` (JSON array items), and the frame's images.
    void Setup(const std::string& components, int sceneW, int sceneH, int targetW, int targetH,
               float depth = 1, const std::string& objectExtra = "", const Pixels* picture = nullptr) {
        LoadScene(R"({"objects": [{"name": "Sun", "position": [0, 0, -50]}, {"name": "Behind", "position": [0, 0, 50]},
                     {"name": "Camera")" + objectExtra + R"(, "components": [)" + components + "]}]}");
        scene = std::make_unique<TestTarget>(sceneW, sceneH, true);
        target = std::make_unique<TestTarget>(targetW, targetH, false);
        ASSERT_TRUE(scene->Complete() && target->Complete());
        input = picture ? *picture : Gradient(sceneW, sceneH);
        scene->Fill(input, depth);
        frame.sceneFramebuffer = scene->Framebuffer();
        frame.sceneColor = scene->Color();
        frame.sceneDepth = scene->Depth();
        frame.sceneWidth = sceneW;
        frame.sceneHeight = sceneH;
        frame.targetFramebuffer = target->Framebuffer();
        frame.targetWidth = targetW;
        frame.targetHeight = targetH;
        frame.nearPlane = 0.1f;
        frame.farPlane = 100;
        Perspective(frame.viewProjection, static_cast<float>(sceneW) / static_cast<float>(sceneH), frame.nearPlane,
                    frame.farPlane);
        frame.deltaTime = 1 / 60.0f;
    }
    // One frame of the chain; the target is first painted magenta so untouched pixels show, and
    // the scene renderer is taken to have left state behind that would spoil a careless pass.
    Pixels Run() {
        target->Clear(1, 0, 1);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 4, 4);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_ZERO);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_NEVER);
        chain->Run(*Object("Camera"), frame);
        ++frame.frame;
        frame.realTime += frame.deltaTime;
        return target->Read();
    }

    OffscreenGl gl;
    std::unique_ptr<PostChain> chain;
    std::unique_ptr<TestTarget> scene, target;
    Pixels input;
    PostFrame frame;
};

struct CopyCase {
    const char* name;
    const char* components;
    float depth;
    const char* objectExtra;
    int passes;
    int channels;  // how many of r, g, b must match the scaled gradient
};

// Everything here must leave the picture as it came in, only scaled to the target.
const CopyCase kCopyCases[] = {
    {"no effects", "", 1, "", 1, 3},
    {"noise at zero", R"({"type": "NoiseAndGrain", "intensityMultiplier": 0})", 1, "", 1, 3},
    {"noise eased almost to zero", R"({"type": "NoiseAndGrain", "intensityMultiplier": 0.01})", 1, "", 1, 3},
    {"noise on a disabled component", R"({"type": "NoiseAndGrain", "intensityMultiplier": 10, "enabled": false})", 1,
     "", 1, 3},
    {"noise on an inactive object", R"({"type": "NoiseAndGrain", "intensityMultiplier": 10})", 1,
     R"(, "active": false)", 1, 3},
    {"equal refractions of 1", R"({"type": "ChromaticAberration", "redRefraction": 1, "greenRefraction": 1,
      "blueRefraction": 1})", 1, "", 1, 3},
    {"the rested refractions", R"({"type": "ChromaticAberration"})", 1, "", 1, 3},
    {"refractions eased to a hair apart", R"({"type": "ChromaticAberration", "greenRefraction": 0.9002,
      "blueRefraction": 0.9001})", 1, "", 1, 3},
    {"glitch at zero", R"({"type": "Glitch", "intensity": 0})", 1, "", 1, 3},
    {"sun behind the camera", R"({"type": "SunShafts", "sunTransform": "Behind"})", 1, "", 1, 3},
    // The shafts pass runs but near depth everywhere masks them out: the fold of the scaling
    // into the last effect pass must still give the plain scaled picture. The shafts march their
    // light at half size in a pass of their own before adding it.
    {"sun hidden by near depth", R"({"type": "SunShafts", "sunTransform": "Sun"})", 0.5f, "", 2, 3},
    // Two passes through a ping-pong target; blue is fringed, red and green stay put.
    {"fringed blue, then hidden sun", R"({"type": "ChromaticAberration", "redRefraction": 1, "greenRefraction": 1,
      "blueRefraction": 0.8}, {"type": "SunShafts", "sunTransform": "Sun"})", 0.5f, "", 3, 2},
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class CopyCases : public PostPasses, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyCases, GiveTheScaledInput) {
    const CopyCase& c = GetParam();
    for (auto [tw, th] : {std::pair{80, 60}, std::pair{200, 150}}) {
        SCOPED_TRACE(std::to_string(tw) + "x" + std::to_string(th));
        Setup(c.components, 80, 60, tw, th, c.depth, c.objectExtra);
        Pixels out = Run();
        EXPECT_EQ(chain->PassesLastFrame(), c.passes);
        int worst = 0;
        // Half a scene texel at the border is clamped, not ramped; stay inside it.
        const int margin = tw / 80 + 1;
        for (int y = margin; y < th - margin; ++y) {
            for (int x = margin; x < tw - margin; ++x) {
                const float u = (x + 0.5f) / static_cast<float>(tw), v = (y + 0.5f) / static_cast<float>(th);
                const float want[3] = {u * 255, v * 255, (1 - u) * 255};
                const uint8_t* px = &out[static_cast<size_t>((y * tw + x) * 4)];
                for (int ch = 0; ch < c.channels; ++ch) {
                    worst = std::max(worst, static_cast<int>(std::lround(std::fabs(px[ch] - want[ch]))));
                }
            }
        }
        EXPECT_LE(worst, 2) << "largest difference from the scaled gradient, in 8-bit levels";
    }
}

INSTANTIATE_TEST_SUITE_P(PostPasses, CopyCases, ::testing::ValuesIn(kCopyCases),
                         [](const auto& p) {
                             std::string n = p.param.name;
                             for (char& ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return n;
                         });


// The static frightens without blinding: at its strongest it is new snow every frame over the
// whole picture, yet the picture's shapes stay in sight (structural similarity, measured on
// 4 x 4 blocks, of at least 0.45 to the picture without it).
TEST_F(PostPasses, NoiseAtItsMaximumIsLiveStaticThatKeepsThePicturesShapes) {
    const Pixels night = NightShapes(320, 240);
    Setup(R"({"type": "NoiseAndGrain", "intensityMultiplier": 10, "grainSize": 2})", 320, 240, 320, 240, 1, "",
          &night);
    Pixels first = Run();
    Pixels second = Run();
    EXPECT_GT(NeighbourEnergy(first, 320, 240), 5 * NeighbourEnergy(input, 320, 240)) << "grain everywhere";
    EXPECT_GT(MeanAbsDifference(first, input), 15) << "heavy static over every part of it";
    EXPECT_GT(MeanAbsDifference(first, second), 8) << "a new pattern every frame";
    EXPECT_GE(StructuralSimilarity(first, input, 320, 240), 0.45);
    // The head is still the brightest thing on the screen, the figure under it darker than the
    // ground beside it.
    auto mean = [&](const Pixels& p, int x0, int y0, int x1, int y1) {
        double sum = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) sum += Luma(&p[static_cast<size_t>((y * 320 + x) * 4)]);
        }
        return sum / ((x1 - x0) * (y1 - y0));
    };
    // Rows count from the bottom: the head at v 0.66, the body from 0.25 to 0.62.
    EXPECT_GT(mean(first, 154, 154, 166, 163), mean(first, 10, 200, 60, 230) + 60);
    EXPECT_LT(mean(first, 157, 70, 163, 140), mean(first, 100, 70, 130, 100));
}

TEST_F(PostPasses, NoiseStrengthRisesWithTheMultiplierAndStopsAtTen) {
    auto energyAt = [&](float multiplier) {
        Setup(R"({"type": "NoiseAndGrain", "intensityMultiplier": )" + std::to_string(multiplier) + "}", 80, 60, 80,
              60);
        frame.frame = 7;  // the same pattern and the same hum bars for every strength
        frame.realTime = 3.5;
        return NeighbourEnergy(Run(), 80, 60);
    };
    const double weak = energyAt(1), strong = energyAt(10), beyond = energyAt(40);
    EXPECT_GT(weak, NeighbourEnergy(input, 80, 60));
    EXPECT_GT(strong, 4 * weak);
    EXPECT_DOUBLE_EQ(beyond, strong);
}

TEST_F(PostPasses, GrainIsMeasuredInPixelsOfThePicture) {
    // Drawn at twice the size, 4-pixel grains of the picture are 8 pixels of the target: most
    // horizontal neighbours then lie in the same grain and barely differ.
    auto energyWithGrain = [&](float grain) {
        Setup(R"({"type": "NoiseAndGrain", "intensityMultiplier": 10, "grainSize": )" + std::to_string(grain) + "}",
              80, 60, 160, 120);
        return NeighbourEnergy(Run(), 160, 120);
    };
    const double fine = energyWithGrain(0.5f), coarse = energyWithGrain(4);
    EXPECT_LT(coarse, 0.35 * fine);
}

TEST_F(PostPasses, UnequalRefractionsSeparateTheChannelsAtTheEdges) {
    Setup(R"({"type": "ChromaticAberration", "redRefraction": 1, "greenRefraction": 0.9, "blueRefraction": 0.8})",
          80, 60, 80, 60);
    Pixels out = Run();
    auto diff = [&](int x, int y, int ch) {
        const size_t i = static_cast<size_t>((y * 80 + x) * 4 + ch);
        return std::abs(int(out[i]) - int(input[i]));
    };
    // Centre: every channel in place. Right edge: blue (falls to the right) pulled inwards,
    // red (refraction 1) in place. Top edge: green (rises upwards) pulled inwards.
    for (int ch = 0; ch < 3; ++ch) EXPECT_LE(diff(40, 30, ch), 2) << "channel " << ch;
    EXPECT_LE(diff(78, 30, 0), 2);
    EXPECT_GE(diff(78, 30, 2), 20);
    EXPECT_GE(diff(40, 58, 1), 10);
}

TEST_F(PostPasses, SunShaftsBrightenTheSkyAroundTheSun) {
    Setup(R"({"type": "SunShafts", "sunTransform": "Sun", "sunColor": [1, 0.9, 0.6, 1], "intensity": 1.5})", 80, 60,
          80, 60);
    Pixels out = Run();
    EXPECT_EQ(chain->PassesLastFrame(), 2);  // the light marched at half size, then added
    auto gain = [&](int x, int y) {
        const size_t i = static_cast<size_t>((y * 80 + x) * 4);
        return Luma(&out[i]) - Luma(&input[i]);
    };
    EXPECT_GT(gain(40, 30), 40) << "at the sun";
    EXPECT_GT(gain(40, 30), gain(2, 2) + 20) << "fading away from it";
}

TEST_F(PostPasses, ReusesItsTargetsUntilThePictureSizeChanges) {
    const char* two = R"({"type": "ChromaticAberration", "blueRefraction": 1}, {"type": "NoiseAndGrain",
                         "intensityMultiplier": 5})";
    Setup(two, 80, 60, 80, 60);
    for (int i = 0; i < 3; ++i) Run();
    EXPECT_EQ(chain->PassesLastFrame(), 2);
    EXPECT_EQ(chain->TargetAllocations(), 1);
    Setup(two, 64, 48, 80, 60);
    Run();
    EXPECT_EQ(chain->TargetAllocations(), 2);
}

TEST_F(PostPasses, LensRainRefractsWhilePlayingAndRunsOffAfterStop) {
    Setup(R"({"type": "LensRain"})", 160, 120, 160, 120);
    Run();
    EXPECT_EQ(chain->RainDrops(), 0) << "no rain before Play";
    Get<LensRain>("Camera")->Play();
    Pixels out;
    for (int i = 0; i < 90; ++i) out = Run();
    EXPECT_GT(chain->RainDrops(), 5);
    int refracted = 0;
    for (size_t i = 0; i < out.size(); ++i) refracted += std::abs(int(out[i]) - int(input[i])) > 4;
    EXPECT_GT(refracted, static_cast<int>(out.size() / 100)) << "values changed under the drops";
    Get<LensRain>("Camera")->Stop();
    Run();
    EXPECT_GT(chain->RainDrops(), 0) << "drops run off, they do not vanish";
    for (int i = 0; i < 150; ++i) Run();
    EXPECT_EQ(chain->RainDrops(), 0);
    EXPECT_EQ(Run(), input);
}

// A large-area flash, as the photosensitivity guidance counts them: against the frame before,
// the luminance changes by at least a tenth of the range over at least a quarter of the picture.
// Turning a flash on and off again are two such changes.
std::vector<int> FlashFrames(const std::vector<Pixels>& frames) {
    std::vector<int> at;
    for (size_t f = 1; f < frames.size(); ++f) {
        int jumped = 0;
        const int n = static_cast<int>(frames[f].size() / 4);
        for (int i = 0; i < n; ++i) {
            const size_t k = static_cast<size_t>(i) * 4;
            if (std::fabs(Luma(&frames[f][k]) - Luma(&frames[f - 1][k])) >= 25.5f) ++jumped;
        }
        if (jumped * 4 >= n) at.push_back(static_cast<int>(f));
    }
    return at;
}

TEST_F(PostPasses, SafeGlitchFlashesAtMostOnceInAnyTwoSecondsAndNeverInverts) {
    for (bool safe : {true, false}) {
        SCOPED_TRACE(safe ? "safe flashes" : "free flashes");
        Setup(std::string(R"({"type": "Glitch", "intensity": 1, "safeFlashes": )") + (safe ? "true" : "false") + "}",
              40, 30, 40, 30);
        std::vector<Pixels> frames{input};
        int inverted = 0;
        for (int i = 0; i < 600; ++i) {
            frames.push_back(Run());
            // Inverted: the dark bottom left corner of the gradient turned bright.
            inverted += Luma(&frames.back()[0]) > 200;
        }
        const std::vector<int> at = FlashFrames(frames);
        // The most changes in any two seconds (120 frames).
        int worst = 0;
        for (size_t i = 0; i < at.size(); ++i) {
            int inWindow = 0;
            for (size_t j = i; j < at.size() && at[j] - at[i] < 120; ++j) ++inWindow;
            worst = std::max(worst, inWindow);
        }
        if (safe) {
            EXPECT_LE(worst, 2) << "one flash: on and off";
            EXPECT_GE(at.size(), 4u) << "the glitch still flashes now and then";
            EXPECT_EQ(inverted, 0);
        } else {
            EXPECT_GT(worst, 2) << "without the limit the same glitch flashes more often";
            EXPECT_GT(inverted, 0);
        }
    }
}

// Red flashes never saturate with safe flashes: on an orange picture (a lamp, a glow) the colour
// bands that drop green would turn it red, but no pixel the glitch draws has four fifths or more
// of its sum in red.
TEST_F(PostPasses, SafeGlitchNeverDrawsSaturatedRed) {
    const Pixels orange = Uniform(40, 30, 200, 140, 30);
    for (bool safe : {true, false}) {
        SCOPED_TRACE(safe ? "safe flashes" : "free flashes");
        Setup(std::string(R"({"type": "Glitch", "intensity": 1, "safeFlashes": )") + (safe ? "true" : "false") + "}",
              40, 30, 40, 30, 1, "", &orange);
        int saturated = 0;
        for (int i = 0; i < 400; ++i) {
            const Pixels out = Run();
            for (size_t k = 0; k < out.size(); k += 4) {
                const int sum = out[k] + out[k + 1] + out[k + 2];
                saturated += out[k] > 40 && out[k] * 5 >= sum * 4;
            }
        }
        if (safe) {
            EXPECT_EQ(saturated, 0);
        } else {
            EXPECT_GT(saturated, 0) << "the bands do turn orange into red without the limit";
        }
    }
}

}  // namespace
}  // namespace nw::test
