// Rigs are the game's content, registered by name: an Animator naming another registered rig is
// posed by that rig's tables and state machine, a broken or unknown rig is said once and left
// unposed, and `--check` reports an avatar that names no rig.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/animation/animation_module.h"
#include "platform/rendering.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

namespace fs = std::filesystem;

// Bends the middle joint by the Animator's "Bend" (degrees about x).
class StickMotion : public anim::RigMotion {
public:
    // Degrees, carried from Advance, which reads the Animator, to Evaluate, which sees no
    // Animator.
    float bend = 0;
    void Reset() override { bend = 0; }
    // The time step is ignored and nothing is blended, so a new "Bend" shows in full after a
    // single frame.
    void Advance(const Animator& a, float) override { bend = a.GetFloat("Bend"); }
    void Evaluate(anim::LocalPose& out) override {
        // Back to the rest pose first, so that joint 2 ends up as the one rotated joint whatever
        // `out` held before.
        out = anim::LocalPose{};
        out.rotation[2] = Quat::AngleAxis(bend, {1, 0, 0});
    }
};

// A root and a straight three-bone arm standing up from it, 2.2 m to the tip.
anim::Rig StickRig() {
    anim::Rig r;
    // Offsets are relative to the parent, and a parent comes before its children. Heights add up
    // as 1 + 0.1 + 0.5 + 0.5 = 2.1 at the head of "Tip", and its own 0.1 makes 2.2.
    r.bones = {{"Root", -1, {0, 1, 0}, {0, 0.1f, 0}, 0.1f},
               {"Upper", 0, {0, 0.1f, 0}, {0, 0.5f, 0}, 0.05f},
               {"Lower", 1, {0, 0.5f, 0}, {0, 0.5f, 0}, 0.05f},
               {"Tip", 2, {0, 0.5f, 0}, {0, 0.1f, 0}, 0.02f}};
    // Bones 1, 2 and 3 form an unbroken parent chain, which a limb must be for the rig to be
    // accepted.
    r.limbs[static_cast<int>(AvatarIKGoal::LeftHand)] = {1, 2, 3, {1, 0, 0}};
    r.makeMotion = [] { return std::make_unique<StickMotion>(); };
    return r;
}

// Puts a single object, "Thing", in the scene with its renderer on a child, then judges the result
// by the bones that renderer gets and by the log.
class RigRegistry : public EngineTest {
protected:
    void LoadRigged(const std::string& avatar) {
        LoadScene(R"({"objects": [{"name": "Thing", "position": [2, 0, 0], "components": [
            {"type": "Animator", "avatar": ")" + avatar + R"("}],
            "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer", "mesh": ")" + avatar +
                  R"("}]}]}]})");
    }
    // A missing pose comes back as an empty span, so an unposed figure can be checked without a
    // null test.
    std::span<const PosedBone> Bones() {
        const PosedRig* pose = RendererPose(simulation.animation, *Get<SkinnedMeshRenderer>("Thing/Body"));
        return pose ? pose->Bones() : std::span<const PosedBone>{};
    }
    int LogLines(const std::string& needle) {
        int n = 0;
        // Adds 1 per matching line, however often the needle occurs within it.
        for (const std::string& l : engine->GetLog().Lines()) n += l.find(needle) != std::string::npos;
        return n;
    }
};

TEST_F(RigRegistry, ARigRegisteredUnderAnotherNamePosesAnAnimatorNamingIt) {
    Rigs().Register("stick", StickRig());
    LoadRigged("stick");
    Frames(1);
    // Must stop the test on failure, since the next lines index bone 3.
    ASSERT_EQ(Bones().size(), 4u) << "the stick's bones, not the figure's";
    EXPECT_NEAR(Bones()[3].tail.y, 2.2f, 1e-4f);
    EXPECT_NEAR(Bones()[3].tail.x, 2.0f, 1e-4f) << "placed at its object";
    Get<Animator>("Thing")->SetFloat("Bend", 90);
    Frames(1);
    // Bent at the elbow: the tip ends level with it, 0.6 m out to the side of the upright.
    EXPECT_NEAR(Bones()[3].tail.y, 1.6f, 1e-3f);
    // "Lower" starts at 1 + 0.1 + 0.5 = 1.6, and the 0.5 + 0.1 beyond it now lies flat. Which side
    // it falls to is left open by the absolute value.
    EXPECT_NEAR(std::fabs(Bones()[3].tail.z), 0.6f, 1e-3f);
    EXPECT_EQ(simulation.animation->RiggedCount(), 1);
}

TEST_F(RigRegistry, BrokenOrUnknownRigsAreNotPosedAndSaidOnce) {
    // Each entry spoils one thing in a fresh, valid stick rig. For example, {0, 2, 3} is no chain
    // because bone 2 hangs from bone 1, and head 4 is one past the last of four bones.
    const struct {
        const char* what;
        void (*breakIt)(anim::Rig&);
    } cases[] = {
        {"a bone before its parent", [](anim::Rig& r) { r.bones[1].parent = 2; }},
        {"a limb that is no chain", [](anim::Rig& r) { r.limbs[0] = {0, 2, 3, {1, 0, 0}}; }},
        {"two limbs sharing bones", [](anim::Rig& r) { r.limbs[0] = r.limbs[2]; }},
        {"a limb bone out of range", [](anim::Rig& r) { r.limbs[2].end = 9; }},
        {"a look-at turning the root",
         [](anim::Rig& r) {
             // Bone 0 is the root. The head is set to a valid bone so that the look-at entry is
             // what gets the rig refused.
             r.look = {{0, 1, 1}};
             r.head = 3;
         }},
        {"a head out of range", [](anim::Rig& r) { r.head = 4; }},
        {"no state machine", [](anim::Rig& r) { r.makeMotion = nullptr; }},
        {"more bones than a pose holds", [](anim::Rig& r) { r.bones.resize(anim::kMaxBones + 1, r.bones[1]); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        anim::Rig rig = StickRig();
        c.breakIt(rig);
        // A new name per case keeps the log count below from picking up another case's message.
        const std::string name = "broken " + std::to_string(n++);
        Rigs().Register(name, std::move(rig));
        LoadRigged(name);
        // Several frames, so a message repeated per frame would be counted more than once.
        Frames(3);
        EXPECT_TRUE(Bones().empty());
        EXPECT_EQ(LogLines("Thing:Animator, field avatar: \"" + name + "\" is a broken rig"), 1);
    }
    LoadRigged("nobody");
    Frames(3);
    EXPECT_TRUE(Bones().empty());
    EXPECT_EQ(LogLines("Thing:Animator, field avatar: \"nobody\" names no registered rig"), 1);
    EXPECT_EQ(simulation.animation->RiggedCount(), 0);
}

TEST(RigCheck, AnAvatarNamingNoRegisteredRigIsAnAuthoringProblem) {
    RegisterGameTypes();
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir = fs::path(::testing::TempDir()) / ("nw_rig_check_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // engine reads it.
    std::ofstream(dir / "project.json") << R"({"layers": ["Default"], "rayIgnoreLayer": "Default"})";
    std::ofstream(dir / "scenes/build.json") << R"({"scenes": ["one"]})";
    // An unknown rig, a registered one and no avatar at all: the first alone is a problem, so
    // leaving the avatar out is allowed.
    std::ofstream(dir / "scenes/one.json") << R"({"objects": [
        {"name": "Ghost", "components": [{"type": "Animator", "avatar": "nobody"}]},
        {"name": "Figure", "components": [{"type": "Animator", "avatar": "figure"}]},
        {"name": "Counter", "components": [{"type": "Animator"}]}]})";
    EngineOptions o;
    o.gameDir = dir.string();
    o.echoLog = false;
    Engine engine(o);
    std::vector<std::string> problems;
    ASSERT_TRUE(engine.LoadProject(problems));
    problems = engine.CheckAll();
    // Removed before the assertions, so a failed one does not leave the folder behind.
    fs::remove_all(dir);
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("object \"Ghost\", component Animator, field avatar: names no registered rig"),
              std::string::npos)
        << problems[0];
}

}  // namespace
}  // namespace nw::test
