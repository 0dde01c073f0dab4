// A skeleton the game registers by name (Rigs(), "avatar" of an Animator names one): its bones in
// one table, which bones the four inverse-kinematics goals move and which the look-at turns, the
// head the drawing backend twists, and the state machine that poses it from the Animator's
// parameters. Forward kinematics turns local rotations into the rig's own space.
//
// Rig space is the Animator object's own space: x right, y up, z forward. At rest every bone's
// frame is aligned with rig space. A bone starts at `offset` from its parent's start (in the
// parent's frame) and runs along `extent` in its own frame.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/named_registry.h"
#include "platform/animation.h"
#include "platform/math.h"

namespace nw::anim {

// Poses live in fixed arrays, so posing allocates nothing; a rig has at most this many bones.
inline constexpr int kMaxBones = 32;

struct BoneSpec {
    std::string_view name;
    int parent;    // -1 for the root, which is bone 0; always listed before its children
    Vec3 offset;   // metres, from the parent's start, in the parent's frame
    Vec3 extent;   // metres, from this bone's start to its end, in its own frame
    float radius;  // metres, of the capsule drawn around it
};

// What clips produce: each bone's rotation relative to its parent, and the root's displacement
// from its rest place (a bob, a crouch), rig space.
struct LocalPose {
    std::array<Quat, kMaxBones> rotation{};
    Vec3 rootOffset;
};

struct Rig;

// Each bone's rotation and start in rig space.
struct ModelPose {
    std::array<Quat, kMaxBones> rotation{};
    std::array<Vec3, kMaxBones> start{};
    const Rig* rig = nullptr;  // the rig SolveForward posed
    Vec3 End(int bone) const;
};

// A two-bone limb an inverse-kinematics goal moves: the goal is where `end` starts (ankle, wrist).
struct Limb {
    int upper = -1, lower = -1, end = -1;
    // The way the middle joint bends when the limb is straight, in the upper bone's frame
    // (knees forward: -x, elbows back: +x).
    Vec3 bendAxis{1, 0, 0};
};

// How much of the look-at's turn one bone takes: of the body's part and of the head's part.
struct LookShare {
    int bone;
    float body;
    float head;
};

// The state machine of one animated body: reads its Animator's parameters and writes the pose.
class RigMotion {
public:
    virtual ~RigMotion() = default;
    // Back to how a new body starts, for a slot another body used before.
    virtual void Reset() = 0;
    // Moves clip time on by `dt` seconds of game time, as the Animator's parameters ask.
    virtual void Advance(const Animator& animator, float dt) = 0;
    // This frame's pose. Not asked for in a frame nobody looks at the body (unless its Animator
    // runs the inverse-kinematics pass): a machine that builds on the poses it handed out makes
    // a skipped one itself when it needs it.
    virtual void Evaluate(LocalPose& out) = 0;
};

struct Rig {
    std::vector<BoneSpec> bones;
    // The limbs of the goals in AvatarIKGoal's order (left foot, right foot, left hand, right
    // hand); a limb left at -1 ignores its goal.
    std::array<Limb, kAvatarIKGoalCount> limbs{};
    // The bones the look-at turns, from the root outwards, and their shares of the turn.
    std::vector<LookShare> look;
    // The bone the look-at aims (from its middle, along its +z) and the drawing backend draws as
    // the head; -1 for none.
    int head = -1;
    std::function<std::unique_ptr<RigMotion>()> makeMotion;

    int BoneCount() const { return static_cast<int>(bones.size()); }
    const BoneSpec& operator[](int bone) const { return bones[static_cast<size_t>(bone)]; }
};

// What is wrong with a rig's tables (a parent after its child, a bone out of range, limbs that
// share a bone, no state machine), or empty when nothing is.
std::string RigProblem(const Rig& rig);

void SolveForward(const Rig& rig, const LocalPose& local, ModelPose& out);

// Inline: posing asks it for every bone of every body, every frame.
inline Vec3 ModelPose::End(int bone) const { return start[bone] + rotation[bone] * (*rig)[bone].extent; }

}  // namespace nw::anim

namespace nw {
// The rigs the game registered, by the name an Animator's `avatar` gives.
NamedRegistry<anim::Rig>& Rigs();
}  // namespace nw
