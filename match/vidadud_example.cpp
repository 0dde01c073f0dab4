/*
 * Runs a gaze and a face distortion side by side. Start caches the components and sets both gaze
 * points; Update keeps the wanted point on the target and advances the distortion; OnAnimatorIK
 * turns the actual point after the wanted one and hands it to the animator.
 */
#include "match/vidadud_example.h"

#include "platform/time.h"

namespace nw {

void VidadudExample::Start() {
    tr = Ref<Transform>(&GetTransform());
    anim = Ref<Animator>(GetComponent<Animator>());
    music = Ref<AudioSource>(GetComponent<AudioSource>());
    Vec3 ahead = GetTransform().Forward();
    if (Transform* t = Require<&VidadudExample::target>()) lookAtTargetPosition = t->Position() + ahead;
    if (Transform* h = Require<&VidadudExample::head>()) lookAtPosition = h->Position() + ahead;
}

void VidadudExample::Update() {
    if (Transform* t = target.Get()) lookAtTargetPosition = t->Position() + GetTransform().Forward();
    if (!faceCh || !(timeFace < Time::GameTime())) return;

    // The phase climbs 80 units a second up to twice the peak, so with the default 100 a
    // distortion lasts 200 / 80 = 2.5 s.
    timeFaceCh += Time::DeltaTime() * 80;
    if (timeFaceCh >= facepWeight * 2) {
        // Back to 0 before the weight is computed, so this last frame leaves face and volume at
        // rest for the pause of 3 to 6 s.
        timeFaceCh = 0;
        timeFace = Time::GameTime() + Random::Range(3.0f, 6.0f);
        if (AudioSource* m = music.Get()) m->pitch = Random::Range(0.8f, 1.0f);
    }
    // Folds the phase into a rise and a fall: 50 gives 50, 100 gives 100, 150 gives 50 again.
    const float w = PingPong(timeFaceCh, facepWeight);
    if (SkinnedMeshRenderer* b = Require<&VidadudExample::body>()) b->SetBlendShapeWeight(0, w);
    if (AudioSource* m = music.Get()) m->SetVolume(w * 0.1f);
    else ReportAuthoringError("music", "needs an AudioSource on the figure");
}

void VidadudExample::OnAnimatorIK(int /*layerIndex*/) {
    Transform* h = head.Get();
    Animator* a = anim.Get();
    if (!h || !a) return;  // reported where they are looked up
    if (!yTargetHeadSynk) lookAtTargetPosition.y = h->Position().y;
    const Vec3 origin = h->Position();
    Vec3 current = lookAtPosition - origin;
    const Vec3 wanted = lookAtTargetPosition - origin;
    // Turns the direction from the head, not the point itself, so the sweep is limited by angle: 5
    // rad/s over 0.02 s is at most 0.1 rad.
    current = RotateTowards(current, wanted, towards * Time::DeltaTime());
    lookAtPosition = origin + current;
    // With blendTime 0.4 a frame of 0.02 s adds 0.05; a blendTime of 0 or less gives full weight
    // at once.
    lookAtWeight = MoveTowards(lookAtWeight, 1, blendTime > 0 ? Time::DeltaTime() / blendTime : 1);
    a->SetLookAtWeight(lookAtWeight * weightMul, weight.x, weight.y, weight.z, clampWeight);
    a->SetLookAtPosition(lookAtPosition);
}

void VidadudExample::Reflect(TypeBuilder<VidadudExample>& t) {
    NW_FIELD(t, body, Required("needs the figure's SkinnedMeshRenderer"));
    NW_FIELD(t, target, Required("needs the transform the head looks at"));
    NW_FIELD(t, head, Required("needs the figure's head"));
    NW_FIELD(t, blendTime);
    NW_FIELD(t, towards);
    NW_FIELD(t, weightMul);
    NW_FIELD(t, clampWeight);
    NW_FIELD(t, weight);
    NW_FIELD(t, yTargetHeadSynk);
    NW_FIELD(t, tr, FieldAccess::Runtime);
    NW_FIELD(t, anim, FieldAccess::Runtime);
    NW_FIELD(t, music, FieldAccess::Runtime);
    NW_FIELD(t, lookAtTargetPosition, FieldAccess::Runtime);
    NW_FIELD(t, lookAtPosition, FieldAccess::Runtime);
    NW_FIELD(t, lookAtWeight, FieldAccess::Runtime);
    NW_FIELD(t, timeFaceCh, FieldAccess::Runtime);
    NW_FIELD(t, facepWeight, FieldAccess::Runtime);
    NW_FIELD(t, timeFace, FieldAccess::Runtime);
    NW_FIELD(t, faceCh, FieldAccess::Runtime);
}

}  // namespace nw
