// NpcFootStepSystem: the antagonist's steps are gated by its animation float, take their rate from
// footStepSpeed, and pair the tag slots with its own order of clip lists.
#include "player/npc_foot_step_system.h"

#include <array>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Each name serves twice, as the ground tag and as the JSON field holding that slot's clip list.
// The order matches validTags in Scene() and the clips array, so index k means the same slot in
// all three.
constexpr const char* kSlotFields[6] = {"grass", "concrete", "wood", "water", "metal", "dirt"};

// The defaults describe a figure that does step, so a test changes just the value it is about.
// Clips and offset are JSON text pasted in unquoted and must parse as arrays; groundTag gets its
// quotes from the template.
struct NpcScene {
    std::string groundTag = "grass";
    std::array<std::string, 6> clips{R"(["wind"])", R"(["wind"])", R"(["wind"])",
                                     R"(["wind"])", R"(["wind"])", R"(["wind"])"};
    float footStepSpeed = 2;
    // The figure stands at y = 1 and the ground box tops out at y = 0, so 1.2 reaches the ground
    // with 0.2 to spare.
    float groundDistance = 1.2f;
    std::string offset = "[0, 0, 0]";
    float x = 0;  // where the figure stands; the ground covers -5..5
};

std::string Scene(const NpcScene& s) {
    std::string clipFields;
    // Every entry brings its own leading comma because the fields are appended right after
    // validTags.
    for (size_t k = 0; k < 6; ++k) {
        clipFields += std::string(", \"") + kSlotFields[k] + "\": " + s.clips[k];
    }
    return R"({"objects": [
        {"name": "Ground", "tag": ")" + s.groundTag + R"(", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
        {"name": "Figure", "position": [)" + std::to_string(s.x) + R"(, 1, 0],
         "components": [
            {"type": "Animator"},
            {"type": "AudioSource", "playOnAwake": false},
            {"type": "NpcFootStepSystem", "anim": "Figure", "footStepSpeed": )" +
           std::to_string(s.footStepSpeed) + R"(, "offset": )" + s.offset +
           R"(, "groundDistance": )" + std::to_string(s.groundDistance) + R"(, "source": "Figure",
             "validTags": ["grass", "concrete", "wood", "water", "metal", "dirt"])" + clipFields + R"(}]}
    ]})";
}

class NpcFootStepsTest : public EngineTest {
protected:
    // The float is set after loading because it belongs to the new scene's Animator. The default
    // of 1 opens the gate. A failed ASSERT here leaves Load() but not the calling test.
    void Load(const NpcScene& s, float advance = 1) {
        LoadScene(Scene(s));
        ASSERT_NE(Get<NpcFootStepSystem>("Figure"), nullptr);
        Get<Animator>("Figure")->SetFloat("Run", advance);
    }
    AudioSource* Source() { return Get<AudioSource>("Figure"); }
    std::vector<int> StepFrames(int frames) { return OneShotFrames(*Source(), frames); }
};

class NpcFootStepsGate : public NpcFootStepsTest {};

TEST_F(NpcFootStepsGate, TheAnimationFloatMustReachATenth) {
    struct Case { float advance; bool steps; };
    // The gate includes its limit: 0.09 stays silent, 0.1 steps.
    const std::array<Case, 4> cases{{{0, false}, {0.09f, false}, {0.1f, true}, {1, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("advance " + std::to_string(c.advance));
        Load({}, c.advance);
        Frames(5);
        EXPECT_EQ(Source()->OneShotCount() > 0, c.steps);
    }
}

TEST_F(NpcFootStepsGate, TheRayLengthAndOffsetDecideWhetherGroundIsFound) {
    struct Case { const char* name; float groundDistance; float x; const char* offset; bool steps; };
    // In the last two cases x = 8 lies beyond the ground's edge at 5; an offset of -6 moves the
    // ray to x = 2, over the box again.
    const std::array<Case, 4> cases{{
        {"default length finds nothing", 0, 0, "[0, 0, 0]", false},
        {"long enough", 1.2f, 0, "[0, 0, 0]", true},
        {"off the ground", 1.2f, 8, "[0, 0, 0]", false},
        {"offset back over the ground", 1.2f, 8, "[-6, 0, 0]", true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NpcScene s;
        s.groundDistance = c.groundDistance;
        s.x = c.x;
        s.offset = c.offset;
        Load(s);
        Frames(5);
        EXPECT_EQ(Source()->OneShotCount() > 0, c.steps);
    }
}

TEST_F(NpcFootStepsGate, WithoutAnAnimatorItIsReportedAndSilent) {
    // Loaded directly, since Scene() always adds an Animator and Load() writes to it.
    LoadScene(R"({"objects": [{"name": "Figure", "components": [
        {"type": "AudioSource"}, {"type": "NpcFootStepSystem", "source": "Figure", "groundDistance": 5}]}]})");
    Frames(5);
    EXPECT_EQ(Source()->OneShotCount(), 0);
    EXPECT_TRUE(engine->GetLog().Contains("field anim:"));
}

class NpcFootStepsSurface : public NpcFootStepsTest {};

TEST_F(NpcFootStepsSurface, SlotsPairWithItsOwnListOrder) {
    for (size_t slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE(kSlotFields[slot]);
        NpcScene s;
        s.groundTag = kSlotFields[slot];
        // Only the slot under test gets this clip and the rest keep "wind", so a wrong pairing
        // would play the wrong sound.
        s.clips[slot] = R"(["ui click"])";
        Load(s);
        Frames(2);
        // At the default rate the next step is about 30 frames off, so two frames hold exactly
        // one.
        ASSERT_EQ(Source()->OneShotCount(), 1);
        EXPECT_EQ(Source()->LastOneShot(), engine->GetAssets().Find<AudioClip>("ui click"));
    }
}

TEST_F(NpcFootStepsSurface, TheRateComesFromFootStepSpeed) {
    struct Case { float speed; double spacing; };
    // Spacing is 60 frames per second divided by the speed: 60 / 2 = 30, 60 / 4 = 15.
    const std::array<Case, 2> cases{{{2, 30}, {4, 15}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("footStepSpeed " + std::to_string(c.speed));
        NpcScene s;
        s.footStepSpeed = c.speed;
        Load(s);
        std::vector<int> at = StepFrames(50);
        ASSERT_GE(at.size(), 2u);
        // Steps fall on whole frames, hence the tolerance of one.
        EXPECT_NEAR(at[1] - at[0], c.spacing, 1);
    }
}

}  // namespace
}  // namespace nw::test
