// The figure's head follows the player. In the animation's inverse-kinematics pass it looks at
// the player's eyes, the head taking the turn and the body a little of it; the gaze turns at a
// slow, even rate (it never jerks, which is what makes it wrong) and fades in over `blendTime`
// once the figure has someone to watch.
#pragma once

#include "platform/animation.h"
#include "platform/reflect.h"

namespace nw {

class FigureGaze : public Component {
public:
    float eyeHeight = 0.72f;   // metres above the object tagged "Player" that the gaze aims at
    float headHeight = 2.35f;  // metres above the figure's own origin that the gaze turns about
    float towards = 1.2f;      // radians per second the gaze turns
    float blendTime = 1.5f;    // seconds for the gaze to fade in
    float bodyWeight = 0.2f;   // 0..1 of the turn the spine and chest take
    float headWeight = 1;      // 0..1 of the rest the neck and head take
    float clampWeight = 0.35f;  // 0 turns freely, 1 not at all

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;
    static void Reflect(TypeBuilder<FigureGaze>& t);

private:
    Ref<Transform> player_;
    Ref<Animator> animator_;
    Vec3 direction_;  // where the gaze points now, from the head
    float weight_ = 0;
};

}  // namespace nw
