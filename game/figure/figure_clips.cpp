#include "game/figure/figure_clips.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/rotations.h"

namespace nw::anim {

namespace {

constexpr float kTau = 2 * kPi;

// The same turn on the other side of the body: turns about x stay, about y and z reverse.
Quat Mirror(Quat q) { return {q.x, -q.y, -q.z, q.w}; }

float SmoothStep(float edge0, float edge1, float x) {
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// One leg of a stepping cycle: the thigh swings by `swing` (forward when negative), the knee bends
// by `knee`, and the foot turns back so it stays about level.
void Leg(LocalPose& out, int upper, float swing, float knee, float side = 0) {
    out.rotation[upper] = RotX(swing) * RotZ(side);
    out.rotation[upper + 1] = RotX(knee);
    out.rotation[upper + 2] = RotX(-(swing + knee) * 0.8f);
}

// A stepping cycle shared by the walk and the run, so the two blend in step.
struct Gait {
    float thighSwing, kneeLift, kneeBase, bob, hipTwist, lean, chestTwist, armSwing, elbow, headPitch;
};

void Step(const Gait& g, float phase, LocalPose& out) {
    const float s = std::sin(kTau * phase), c = std::cos(kTau * phase);
    out.rootOffset = {0, -g.bob * (1 - std::fabs(c)), 0};
    out.rotation[kHips] = RotY(g.hipTwist * s);
    out.rotation[kSpine] = RotX(g.lean);
    out.rotation[kChest] = RotY(-g.chestTwist * s);
    out.rotation[kNeck] = RotX(0.08f);
    out.rotation[kHead] = RotX(g.headPitch);
    // The left thigh leads while s rises (its swing), so its knee lifts while c is positive.
    Leg(out, kLeftUpperLeg, -g.thighSwing * s, g.kneeBase + g.kneeLift * std::max(0.0f, c));
    Leg(out, kRightUpperLeg, g.thighSwing * s, g.kneeBase + g.kneeLift * std::max(0.0f, -c));
    // Arms swing against the legs.
    out.rotation[kLeftUpperArm] = RotX(g.armSwing * s) * RotZ(-0.05f);
    out.rotation[kRightUpperArm] = RotX(-g.armSwing * s) * RotZ(0.05f);
    out.rotation[kLeftLowerArm] = RotX(-g.elbow);
    out.rotation[kRightLowerArm] = RotX(-g.elbow);
}

// The walk is wrong on purpose: long, slow, straight-legged strides with no bob (it glides),
// arms hanging nearly still, the head held level. The run keeps a human swing.
constexpr Gait kWalkGait{0.42f, 0.38f, 0.06f, 0.0f, 0.03f, 0.05f, 0.04f, 0.07f, 0.06f, 0.12f};
constexpr Gait kRunGait{0.65f, 1.20f, 0.25f, 0.05f, 0.08f, 0.22f, 0.16f, 0.45f, 0.9f, -0.05f};

void Idle(float phase, LocalPose& out) {
    // Too still: no breath to speak of, only a slow sway of the whole body and a head that
    // leans over to one side and back.
    const float b = std::sin(kTau * phase), slow = std::sin(kTau * phase * 0.5f + 0.7f);
    out.rootOffset = {0.01f * slow, 0, 0};
    out.rotation[kSpine] = RotX(0.05f) * RotZ(0.012f * slow);
    out.rotation[kChest] = RotX(0.03f + 0.004f * b);
    out.rotation[kNeck] = RotX(0.1f);
    out.rotation[kHead] = RotX(0.08f) * RotZ(0.16f + 0.08f * slow);
    // The long arms hang a hand's breadth clear of the body, so they read as arms.
    out.rotation[kLeftUpperArm] = RotZ(-0.08f);
    out.rotation[kRightUpperArm] = Mirror(out.rotation[kLeftUpperArm]);
    out.rotation[kLeftLowerArm] = out.rotation[kRightLowerArm] = RotX(-0.05f);
    out.rotation[kLeftHand] = out.rotation[kRightHand] = RotX(-0.1f);
    // Knees never quite straight, so a foot goal always has a bending plane.
    Leg(out, kLeftUpperLeg, -0.03f, 0.06f);
    Leg(out, kRightUpperLeg, -0.03f, 0.06f);
}

// The thigh and shin angles that lower the hips by `drop` with the ankles staying under them.
float KneeBend(float drop) {
    const auto& rig = FigureRig();
    const float thigh = -rig[kLeftLowerLeg].offset.y, shin = -rig[kLeftFoot].offset.y;
    return std::acos((thigh + shin - drop) / (thigh + shin));
}

void Crouch(const ClipInput& in, LocalPose& out) {
    // Thigh forward and shin back by the same angle: the ankle stays under the hip, which sinks
    // by kCrouchDrop.
    const float bend = KneeBend(kCrouchDrop);
    const float s = std::sin(kTau * in.phase), c = std::cos(kTau * in.phase);
    const float step = 0.25f * in.stride, lift = 0.3f * in.stride;
    out.rootOffset = {0, -kCrouchDrop, 0};
    out.rotation[kSpine] = RotX(0.45f);
    out.rotation[kChest] = RotX(0.15f);
    out.rotation[kNeck] = RotX(-0.3f);
    out.rotation[kHead] = RotX(-0.25f);
    Leg(out, kLeftUpperLeg, -bend - step * s, 2 * bend + lift * std::max(0.0f, c));
    Leg(out, kRightUpperLeg, -bend + step * s, 2 * bend + lift * std::max(0.0f, -c));
    // The arms hang straight down from the bent-over chest.
    out.rotation[kLeftUpperArm] = RotX(-0.6f + 0.2f * s * in.stride) * RotZ(-0.05f);
    out.rotation[kRightUpperArm] = RotX(-0.6f - 0.2f * s * in.stride) * RotZ(0.05f);
    out.rotation[kLeftLowerArm] = out.rotation[kRightLowerArm] = RotX(-0.2f);
}

void Scream(float phase, LocalPose& out) {
    // The capture: it stoops over the one it caught, knees bent and back curled, until its face
    // hangs just above his eyes, and reaches round him with its long arms; the
    // head shakes with the scream.
    Idle(0, out);
    const float e = SmoothStep(0, 0.22f, phase) * (1 - SmoothStep(0.85f, 1, phase));
    const float shake = 0.06f * e * std::sin(kTau * 23 * phase);
    const float bend = KneeBend(kScreamDrop * e);
    out.rootOffset = {0, -kScreamDrop * e, 0};
    out.rotation[kSpine] = RotX(0.05f + 0.24f * e);
    out.rotation[kChest] = RotX(0.03f + 0.2f * e);
    out.rotation[kNeck] = RotX(0.1f + 0.12f * e);
    out.rotation[kHead] = RotX(0.08f - 0.4f * e) * RotZ(0.16f * (1 - e) + shake);
    // Arms out and forward round the caught one, forearms curling in.
    out.rotation[kLeftUpperArm] = RotZ(-0.75f * e) * RotX(-1.0f * e);
    out.rotation[kRightUpperArm] = Mirror(out.rotation[kLeftUpperArm]);
    out.rotation[kLeftLowerArm] = out.rotation[kRightLowerArm] = RotX(-0.55f * e);
    out.rotation[kLeftHand] = out.rotation[kRightHand] = RotX(-0.35f * e);
    Leg(out, kLeftUpperLeg, -bend, 2 * bend + 0.06f);
    Leg(out, kRightUpperLeg, -bend, 2 * bend + 0.06f);
}

}  // namespace

void EvaluateClip(Clip clip, const ClipInput& in, LocalPose& out) {
    // Only the figure's bones: a pose has room for bigger rigs.
    std::fill_n(out.rotation.begin(), kBoneCount, Quat::Identity());
    out.rootOffset = {};
    switch (clip) {
        case Clip::Idle: Idle(in.phase, out); break;
        case Clip::Walk: Step(kWalkGait, in.phase, out); break;
        case Clip::Run: Step(kRunGait, in.phase, out); break;
        case Clip::Crouch: Crouch(in, out); break;
        case Clip::Scream: Scream(in.phase, out); break;
    }
}

void AddTremble(float amount, float time, LocalPose& pose) {
    if (amount <= 0) return;
    const float a = Clamp01(amount);
    pose.rotation[kHead] = pose.rotation[kHead] * RotZ(0.05f * a * std::sin(time * 31)) * RotX(0.04f * a * std::sin(time * 23));
    pose.rotation[kLeftHand] = pose.rotation[kLeftHand] * RotX(0.15f * a * std::sin(time * 37));
    pose.rotation[kRightHand] = pose.rotation[kRightHand] * RotX(0.15f * a * std::sin(time * 41));
    pose.rotation[kLeftLowerArm] = pose.rotation[kLeftLowerArm] * RotZ(0.05f * a * std::sin(time * 29));
    pose.rotation[kRightLowerArm] = pose.rotation[kRightLowerArm] * RotZ(-0.05f * a * std::sin(time * 27));
}

}  // namespace nw::anim
