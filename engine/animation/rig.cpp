/*
 * Checks a rig's tables, poses a rig by forward kinematics and keeps the registry of rigs.
 * SolveForward checks nothing itself: it relies on the bone count and parent order that RigProblem
 * tests.
 */
#include "engine/animation/rig.h"

#include <array>

namespace nw::anim {

// Returns the first problem found. The tests build on each other: the count comes before bone 0 is
// read, and ranges come before a bone number is used as an index.
std::string RigProblem(const Rig& rig) {
    const int n = rig.BoneCount();
    if (n == 0 || n > kMaxBones) {
        return "has " + std::to_string(n) + " bones (1 to " + std::to_string(kMaxBones) + ")";
    }
    if (rig.bones[0].parent != -1) return "bone 0 is not the root";
    // Parents below their children let SolveForward finish in one pass; this also refuses a second
    // root, whose parent would be -1.
    for (int i = 1; i < n; ++i) {
        if (rig[i].parent < 0 || rig[i].parent >= i) {
            return "bone " + std::string(rig[i].name) + " comes before its parent";
        }
    }
    auto inRange = [n](int bone) { return bone >= 0 && bone < n; };
    std::array<bool, kMaxBones> used{};
    for (const Limb& l : rig.limbs) {
        // Only a limb with all three bones unset is skipped; one set in part fails the range test
        // below.
        if (l.upper < 0 && l.lower < 0 && l.end < 0) continue;
        if (!inRange(l.upper) || !inRange(l.lower) || !inRange(l.end)) return "a limb names a bone it does not have";
        if (rig[l.lower].parent != l.upper || rig[l.end].parent != l.lower) {
            return "a limb is not a chain of three bones";
        }
        // The solver reads one model pose for every limb: a shared bone would see a stale one.
        for (int b : {l.upper, l.lower, l.end}) {
            if (used[static_cast<size_t>(b)]) return "two limbs share bone " + std::string(rig[b].name);
            used[static_cast<size_t>(b)] = true;
        }
    }
    for (const LookShare& s : rig.look) {
        // The root has no parent frame to turn in.
        if (!inRange(s.bone) || s.bone == 0) return "the look-at names the root or a bone it does not have";
    }
    if (rig.head != -1 && !inRange(rig.head)) return "the head is a bone it does not have";
    if (!rig.look.empty() && rig.head == -1) return "the look-at turns bones but has no head to aim";
    if (!rig.makeMotion) return "has no state machine";
    return {};
}

void SolveForward(const Rig& rig, const LocalPose& local, ModelPose& out) {
    // End() reads the bone's extent through this pointer, so the rig must outlive the pose.
    out.rig = &rig;
    out.rotation[0] = local.rotation[0];
    out.start[0] = rig[0].offset + local.rootOffset;
    const int n = rig.BoneCount();
    for (int i = 1; i < n; ++i) {
        const int p = rig[i].parent;
        out.rotation[i] = out.rotation[p] * local.rotation[i];
        out.start[i] = out.start[p] + out.rotation[p] * rig[i].offset;
    }
}

}  // namespace nw::anim

namespace nw {

NamedRegistry<anim::Rig>& Rigs() {
    static NamedRegistry<anim::Rig> rigs;
    return rigs;
}

}  // namespace nw
