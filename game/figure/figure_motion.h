// The figure's state machine: from the Animator's parameters it picks a state (a locomotion blend
// of idle, walk and run; the crouch; the scream, played once per trigger), cross-fades between
// states, and advances every clip by the frame step times the playback speed.
#pragma once

#include "game/figure/figure_clips.h"
#include "game/figure/figure_rig.h"

namespace nw::anim {

enum class FigureState : uint8_t { Locomotion, Crouch, Scream };

// Ground speeds, metres per second, at which the walk and the run clips look right; a float "Run"
// between them blends the two.
inline constexpr float kWalkSpeed = 1.6f;
inline constexpr float kRunSpeed = 3.4f;
// Seconds of clip time a change of state takes to fade in.
inline constexpr float kCrossFade = 0.25f;

// What the state machine reads from the Animator each frame.
struct MotionInput {
    float run = 0;         // "Run": metres per second, or 1 when it is a bool that is set
    bool runIsFlag = false;
    bool walk = false;     // "Walk"
    bool crouching = false;  // "isCrouching"
    bool scream = false;   // the "Scream" trigger is set
    float fear = 0;        // "Fear", 0..1
    float speed = 1;       // the Animator's playback speed
};

// The parameters as the Animator holds them.
MotionInput ReadParameters(const Animator& animator);

class FigureMotion : public RigMotion {
public:
    FigureMotion();
    void Reset() override { *this = FigureMotion(); }
    void Advance(const Animator& animator, float dt) override { Advance(ReadParameters(animator), dt); }
    // Moves clip time on by `dt` seconds of game time times the playback speed.
    void Advance(const MotionInput& in, float dt);
    // This frame's pose.
    void Evaluate(LocalPose& out) override;

    FigureState State() const { return state_; }
    // The clip that weighs most in the current state.
    Clip DominantClip() const;
    // 0 idle, 1 walk, 2 run.
    float Locomotion() const { return locomotion_; }
    // 0..1 while a change of state fades in; 1 once it has.
    float Fade() const { return fade_; }

private:
    static float LocomotionTarget(const MotionInput& in);

    FigureState state_ = FigureState::Locomotion;
    float locomotion_ = 0;
    float stepPhase_ = 0;
    float idlePhase_ = 0;
    float screamTime_ = 0;
    float time_ = 0;
    float fear_ = 0;
    float fade_ = 1;
    LocalPose from_;  // the pose the current state fades in from
    LocalPose last_;  // the last pose handed out
    LocalPose scratch_;
};

}  // namespace nw::anim
