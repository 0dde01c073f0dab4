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

    FigureState State() const { return now_.state; }
    // The clip that weighs most in the current state.
    Clip DominantClip() const;
    // 0 idle, 1 walk, 2 run.
    float Locomotion() const { return now_.locomotion; }
    // 0..1 while a change of state fades in; 1 once it has.
    float Fade() const { return now_.fade; }

private:
    // Everything the pose is made from, besides the pose faded in from.
    struct Clocks {
        FigureState state = FigureState::Locomotion;
        float locomotion = 0;
        float stepPhase = 0;
        float idlePhase = 0;
        float screamTime = 0;
        float time = 0;
        float fear = 0;
        float fade = 1;
    };
    static float LocomotionTarget(const MotionInput& in);
    void Pose(const Clocks& c, LocalPose& out);

    Clocks now_;
    LocalPose from_;  // the pose the current state fades in from
    // The pose of the frame before, which a change of state fades in from. A frame nobody asked
    // for a pose (a body out of sight) leaves it to be made from that frame's clocks when needed.
    LocalPose last_;
    bool lastMade_ = true;
    LocalPose scratch_;
};

}  // namespace nw::anim
