/*
 * Steers the Animator's look-at target towards the player's eyes. Start finds the Animator and the
 * player and takes the figure's forward as the first gaze; each inverse-kinematics pass then moves
 * the stored direction and weight a limited step and hands both to the Animator.
 */
#include "game/figure/figure_gaze.h"

#include "match/tags.h"
#include "platform/time.h"

namespace nw {

void FigureGaze::Start() {
    animator_ = Ref<Animator>(GetComponent<Animator>());
    if (!animator_.Get()) ReportAuthoringError("animator", "needs an Animator on the figure to turn its head");
    if (GameObject* p = Scene::FindWithTag(tags::kPlayer)) player_ = Ref<Transform>(&p->GetTransform());
    direction_ = GetTransform().Forward();
}

void FigureGaze::OnAnimatorIK(int /*layerIndex*/) {
    Animator* a = animator_.Get();
    const Transform* p = player_.Get();
    if (!a || !p) return;  // no one to watch: the clips' head stays
    const Vec3 head = GetTransform().Position() + Vec3{0, headHeight, 0};
    const Vec3 wanted = p->Position() + Vec3{0, eyeHeight, 0} - head;
    // Within a millimetre of the head there is no usable direction to normalise, so the gaze stays
    // as it was.
    if (wanted.SqrLength() < 1e-6f) return;
    const float dt = Time::DeltaTime();
    direction_ = RotateTowards(direction_, wanted.Normalized(), towards * dt);
    // A blendTime of 0 makes the step 1, which completes the fade in one pass.
    weight_ = MoveTowards(weight_, 1, blendTime > 0 ? dt / blendTime : 1);
    a->SetLookAtWeight(weight_, bodyWeight, headWeight, 0, clampWeight);
    a->SetLookAtPosition(head + direction_ * wanted.Length());
}

void FigureGaze::Reflect(TypeBuilder<FigureGaze>& t) {
    NW_FIELD(t, eyeHeight);
    NW_FIELD(t, headHeight);
    NW_FIELD(t, towards);
    NW_FIELD(t, blendTime);
    NW_FIELD(t, bodyWeight);
    NW_FIELD(t, headWeight);
    NW_FIELD(t, clampWeight);
}

}  // namespace nw
