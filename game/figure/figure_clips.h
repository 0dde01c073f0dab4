// The figure's clips: functions of their phase that write every bone's local rotation.
#pragma once

#include "game/figure/figure_rig.h"

namespace nw::anim {

enum class Clip : uint8_t { Idle, Walk, Run, Crouch, Scream };

// Seconds of clip time per cycle (idle, walk, run, crouch) and for the scream, which plays once.
// With the gaits' swings the walk covers about 1.5 m/s and the run 3.4 m/s at speed 1, so the
// feet hardly slide at the paces the state machine gives them.
inline constexpr float kIdleCycle = 6.0f;
inline constexpr float kWalkCycle = 1.5f;
inline constexpr float kRunCycle = 0.9f;
inline constexpr float kScreamLength = 2.0f;
// How far the hips sink in the crouch and in the capture's stoop, metres.
inline constexpr float kCrouchDrop = 0.45f;
inline constexpr float kScreamDrop = 0.52f;

struct ClipInput {
    float phase = 0;   // 0..1 through the cycle (the scream: through its one playing)
    float stride = 1;  // 0..1, how far the crouch's legs step (the crouch walks in place at 0)
};

void EvaluateClip(Clip clip, const ClipInput& in, LocalPose& out);

// A tremble added on top of any clip: `amount` 0..1, `time` in seconds of clip time.
void AddTremble(float amount, float time, LocalPose& pose);

}  // namespace nw::anim
