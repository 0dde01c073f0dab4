// The animation module in the real frame loop with the game's figure rig: rigged Animators posed
// from their parameters, the inverse-kinematics pass per layer with goals that last one frame,
// and the bones the drawing backend reads for a figure's renderer.
#include "engine/animation/animation_module.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/figure/figure_motion.h"
#include "platform/reflect.h"
#include "platform/rendering.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Sets what its fields say during the pass and records every call.
class IkProbe : public Component {
public:
    bool footGoal = false;       // put the left foot on `goal` with weight 1
    int onlyInFrame = -1;        // set the goal only in this frame (-1: every frame)
    Vec3 goal;
    float lookWeight = 0;  // look at `lookAt` with this weight, head only, unclamped
    Vec3 lookAt;
    std::vector<std::string> calls;            // "frame:layer"
    std::vector<Vec3> animatedFoot;            // GetIKPosition(LeftFoot) at the start of each call
    std::vector<float> weightAtStart;          // its position weight at the start of each call

    void OnAnimatorIK(int layer) override {
        Animator* a = GetComponent<Animator>();
        calls.push_back(std::to_string(Engine::Current().GetClock().frameCount) + ":" + std::to_string(layer));
        animatedFoot.push_back(a->GetIKPosition(AvatarIKGoal::LeftFoot));
        weightAtStart.push_back(a->GetIKPositionWeight(AvatarIKGoal::LeftFoot));
        if (footGoal && (onlyInFrame < 0 || onlyInFrame == Engine::Current().GetClock().frameCount)) {
            a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1);
            a->SetIKPosition(AvatarIKGoal::LeftFoot, goal);
        }
        if (lookWeight > 0) {
            a->SetLookAtWeight(lookWeight, 0, 1, 0, 0);
            a->SetLookAtPosition(lookAt);
        }
    }
    static void Reflect(TypeBuilder<IkProbe>& t) {
        NW_FIELD(t, footGoal);
        NW_FIELD(t, onlyInFrame);
        NW_FIELD(t, goal);
        NW_FIELD(t, lookWeight);
        NW_FIELD(t, lookAt);
    }
};

class AnimationFrame : public EngineTest {
protected:
    void SetUp() override {
        Types().RegisterComponent<IkProbe>("IkProbe");
        EngineTest::SetUp();
        module = simulation.animation;
    }
    // A figure like the antagonist's: the Animator on the root, the renderer on a child.
    void LoadFigure(const std::string& animator, const std::string& probe = R"({"type": "IkProbe"})",
                    const std::string& root = R"("position": [4, 0, -2], "rotation": [0, 130, 0])") {
        LoadScene(R"({"objects": [{"name": "Figure", )" + root + R"(, "components": [)" + animator + ", " + probe +
                  R"(], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "mesh": "figure"}]}]}]})");
        figure = Get<Animator>("Figure");
        probe_ = Get<IkProbe>("Figure");
        renderer = Get<SkinnedMeshRenderer>("Figure/Body");
        ASSERT_TRUE(figure && probe_ && renderer);
    }
    std::span<const PosedBone> Bones() {
        const PosedRig* pose = RendererPose(module, *renderer);
        return pose ? pose->Bones() : std::span<const PosedBone>{};
    }
    const anim::FigureMotion* Motion() { return dynamic_cast<const anim::FigureMotion*>(module->MotionOf(*figure)); }

    AnimationModule* module = nullptr;
    Animator* figure = nullptr;
    IkProbe* probe_ = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(AnimationFrame, FigureBonesArePosedForTheChildRenderer) {
    LoadFigure(R"({"type": "Animator", "avatar": "figure"})");
    EXPECT_TRUE(Bones().empty());  // not posed before its first frame
    Frames(1);
    std::span<const PosedBone> bones = Bones();
    ASSERT_EQ(bones.size(), size_t(anim::kBoneCount));
    // Standing on the root's place, about 2.6 m tall.
    const Vec3 root = Object("Figure")->GetTransform().Position();
    const PosedBone& hips = bones[anim::kHips];
    EXPECT_NEAR(hips.head.x, root.x, 0.05f);
    EXPECT_NEAR(hips.head.z, root.z, 0.05f);
    const PosedBone& head = bones[anim::kHead];
    EXPECT_NEAR(head.tail.y + head.radius, 2.6f, 0.1f);
    for (const PosedBone& b : bones) EXPECT_GT(b.radius, 0);
    // Turned with the root: the feet point along its forward.
    const Vec3 forward = Object("Figure")->GetTransform().Forward();
    const PosedBone& foot = bones[anim::kRightFoot];
    EXPECT_GT(Vec3::Dot((foot.tail - foot.head).Normalized(), forward), 0.9f);
    // Running moves them.
    const PosedBone ankleBefore = bones[anim::kLeftFoot];
    figure->SetFloat("Run", anim::kRunSpeed);
    Frames(60);
    EXPECT_GT(Vec3::Distance(Bones()[anim::kLeftFoot].head, ankleBefore.head), 0.05f);
}

TEST_F(AnimationFrame, ParametersSetOnTheAnimatorChooseTheClip) {
    const struct {
        const char* what;
        void (*set)(Animator&);
        anim::Clip clip;
    } cases[] = {
        {"nothing set", [](Animator&) {}, anim::Clip::Idle},
        {"float Run at walking pace", [](Animator& a) { a.SetFloat("Run", anim::kWalkSpeed); }, anim::Clip::Walk},
        {"bool Run", [](Animator& a) { a.SetBool("Run", true); }, anim::Clip::Run},
        {"bool Walk", [](Animator& a) { a.SetBool("Walk", true); }, anim::Clip::Walk},
        {"isCrouching", [](Animator& a) { a.SetBool("isCrouching", true); }, anim::Clip::Crouch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadFigure(R"({"type": "Animator", "avatar": "figure"})");
        c.set(*figure);
        Frames(60);
        ASSERT_NE(Motion(), nullptr);
        EXPECT_EQ(Motion()->DominantClip(), c.clip);
    }
}

TEST_F(AnimationFrame, NoBonesWithoutARig) {
    LoadFigure(R"({"type": "Animator"})");
    Frames(2);
    EXPECT_TRUE(Bones().empty());
    EXPECT_EQ(module->RiggedCount(), 0);
}

TEST_F(AnimationFrame, IkPassRunsOncePerFlaggedLayerWithItsIndex) {
    LoadFigure(R"({"type": "Animator", "avatar": "figure", "layers": [
        {"name": "Base Layer", "ikPass": true}, {"name": "Arms"}, {"name": "Feet", "ikPass": true}]})");
    Frames(2);
    const int first = engine->GetClock().frameCount - 1;
    const auto at = [](int frame, int layer) { return std::to_string(frame) + ":" + std::to_string(layer); };
    EXPECT_EQ(probe_->calls, (std::vector<std::string>{at(first, 0), at(first, 2), at(first + 1, 0), at(first + 1, 2)}));
}

TEST_F(AnimationFrame, FootGoalLandsInWorldSpaceForOneFrameOnly) {
    LoadFigure(R"({"type": "Animator", "avatar": "figure", "layers": [{"ikPass": true}]})",
               R"({"type": "IkProbe", "footGoal": true, "onlyInFrame": 2, "goal": [4.1, 0.4, -2.2]})");
    Frames(1);
    const Vec3 animated = Bones()[anim::kLeftFoot].head;
    // In the pass the goal reads where the clips put the ankle.
    ASSERT_EQ(probe_->animatedFoot.size(), 1u);
    EXPECT_LT(Vec3::Distance(probe_->animatedFoot[0], animated), 1e-4f);
    Frames(1);
    EXPECT_LT(Vec3::Distance(Bones()[anim::kLeftFoot].head, probe_->goal), 1e-3f);
    Frames(1);
    // Forgotten the next frame: weight back to 0 and the foot back with the clips.
    ASSERT_EQ(probe_->weightAtStart.size(), 3u);
    EXPECT_EQ(probe_->weightAtStart[2], 0);
    EXPECT_LT(Vec3::Distance(probe_->animatedFoot[2], Bones()[anim::kLeftFoot].head), 1e-4f);
    EXPECT_GT(Vec3::Distance(Bones()[anim::kLeftFoot].head, probe_->goal), 0.1f);
}

TEST_F(AnimationFrame, LookAtTurnsTheHeadToAWorldPoint) {
    // The root faces +x; the point is off to its left (+z) at head height.
    LoadFigure(R"({"type": "Animator", "avatar": "figure", "layers": [{"ikPass": true}]})",
               R"({"type": "IkProbe", "lookWeight": 1, "lookAt": [0, 2.4, 6]})", R"("rotation": [0, 90, 0])");
    Frames(1);
    const PosedRig* pose = module->PoseOf(*figure);
    ASSERT_NE(pose, nullptr);
    const PosedBone& head = pose->bones[anim::kHead];
    const Vec3 facing = pose->rotations[anim::kHead] * Vec3::Forward();
    EXPECT_GT(Vec3::Dot(facing, (probe_->lookAt - (head.head + head.tail) * 0.5f).Normalized()), 0.99f);
}

TEST_F(AnimationFrame, NumbersThatAreNotNumbersLeaveThePoseFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        std::string probe;
        void (*set)(Animator&, float);
        float value;
    } cases[] = {
        {"Run", R"({"type": "IkProbe"})", [](Animator& a, float v) { a.SetFloat("Run", v); }, nan},
        {"Fear", R"({"type": "IkProbe"})", [](Animator& a, float v) { a.SetFloat("Fear", v); }, nan},
        {"speed", R"({"type": "IkProbe"})", [](Animator& a, float v) { a.speed = v; }, inf},
        {"foot goal", R"({"type": "IkProbe", "footGoal": true})", [](Animator&, float) {}, nan},
        {"look-at", R"({"type": "IkProbe", "lookWeight": 1})", [](Animator&, float) {}, nan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadFigure(R"({"type": "Animator", "avatar": "figure", "layers": [{"ikPass": true}]})", c.probe);
        c.set(*figure, c.value);
        probe_->goal = probe_->lookAt = {c.value, 1, 0};
        Frames(3);
        bool finite = !Bones().empty();
        for (const PosedBone& b : Bones()) {
            finite = finite && std::isfinite(b.head.x + b.head.y + b.head.z + b.tail.x + b.tail.y + b.tail.z);
        }
        EXPECT_TRUE(finite);
    }
}

TEST_F(AnimationFrame, GoalsOutsideThePassAreIgnoredAndLoggedOnce) {
    LoadFigure(R"({"type": "Animator", "avatar": "figure", "layers": [{"ikPass": true}]})");
    Frames(1);
    const Vec3 animated = Bones()[anim::kLeftFoot].head;
    for (int i = 0; i < 3; ++i) {
        figure->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1);
        figure->SetIKPosition(AvatarIKGoal::LeftFoot, animated + Vec3{0, 0.5f, 0});
    }
    EXPECT_EQ(figure->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 0);
    int lines = 0;
    for (const std::string& l : engine->GetLog().Lines()) lines += l.find("outside OnAnimatorIK") != std::string::npos;
    EXPECT_EQ(lines, 1);
    Frames(1);
    EXPECT_LT(Vec3::Distance(Bones()[anim::kLeftFoot].head, animated), 0.1f);
}

TEST_F(AnimationFrame, ScreamTriggerIsReadBeforeItIsSpent) {
    LoadFigure(R"({"type": "Animator", "avatar": "figure"})");
    Frames(1);
    figure->SetTrigger("Scream");
    Frames(1);
    ASSERT_NE(Motion(), nullptr);
    EXPECT_EQ(Motion()->State(), anim::FigureState::Scream);
    EXPECT_FALSE(figure->IsTriggerSet("Scream"));
    EXPECT_EQ(figure->TriggerCount("Scream"), 1);
}

TEST_F(AnimationFrame, DestroyedFiguresFreeTheirSlots) {
    LoadFigure(R"({"type": "Animator", "avatar": "figure"})");
    Frames(1);
    EXPECT_EQ(module->RiggedCount(), 1);
    Scene::Destroy(*Object("Figure"));
    Frames(2);
    EXPECT_EQ(module->RiggedCount(), 0);
}

// A pose is made when it is first read: read every frame, read only now (across a change of
// state), or read after the root has moved on since the animation step, it is the pose of that
// step, bit for bit.
TEST_F(AnimationFrame, APoseReadLateIsThePoseOfItsAnimationStep) {
    const std::string body = R"({"components": [{"type": "Animator", "avatar": "figure"}], "position": [4, 0, -2],
        "rotation": [0, 130, 0], "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "mesh": "figure"}]}]})";
    LoadScene(R"({"objects": [{"name": "Watched", )" + body.substr(1) + R"(, {"name": "Unwatched", )" +
              body.substr(1) + "]}");
    auto* watched = Get<SkinnedMeshRenderer>("Watched/Body");
    auto* unwatched = Get<SkinnedMeshRenderer>("Unwatched/Body");
    ASSERT_TRUE(watched && unwatched);
    for (const char* path : {"Watched", "Unwatched"}) Get<Animator>(path)->SetFloat("Run", anim::kWalkSpeed);
    // Then a crouch fades in from the pose of the frame before it, seen or not.
    for (int frame = 0; frame < 46; ++frame) {
        if (frame == 40) {
            for (const char* path : {"Watched", "Unwatched"}) Get<Animator>(path)->SetBool("isCrouching", true);
        }
        Frames(1);
        ASSERT_NE(RendererPose(module, *watched), nullptr);
    }
    const Vec3 stood = Object("Watched")->GetTransform().Position();
    for (const char* path : {"Watched", "Unwatched"}) Object(path)->GetTransform().SetPosition({30, 0, 30});
    const PosedRig* seen = RendererPose(module, *watched);
    const PosedRig* late = RendererPose(module, *unwatched);
    ASSERT_TRUE(seen && late);
    ASSERT_EQ(seen->count, late->count);
    for (int i = 0; i < seen->count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen->bones[i].head, late->bones[i].head);
        EXPECT_EQ(seen->bones[i].tail, late->bones[i].tail);
        EXPECT_EQ(seen->rotations[i], late->rotations[i]);
    }
    EXPECT_NEAR(late->bones[anim::kHips].head.x, stood.x, 0.05f);
    EXPECT_NEAR(late->bones[anim::kHips].head.z, stood.z, 0.05f);
}

TEST_F(AnimationFrame, LayersWithUnknownKeysAreRefused) {
    std::string problem;
    EXPECT_FALSE(engine->LoadSceneFromText(
        "bad", R"({"objects": [{"name": "F", "components": [{"type": "Animator", "layers": [{"ik": true}]}]}]})",
        problem));
    EXPECT_NE(problem.find("layers"), std::string::npos) << problem;
}

}  // namespace
}  // namespace nw::test
