/*
 * Fires an animation trigger and swaps two objects after a fixed delay; the delay is independent
 * of the animation's real length.
 */
#include "match/transition_animation.h"

namespace nw {

void TransitionAnimation::ChangueScreen(const std::string& triggerName) {
    if (Animator* a = Require<&TransitionAnimation::anim>()) a->SetTrigger(triggerName);
    // The wait starts even without an animator, so the swap still happens.
    if (useRealTime) {
        WaitRealtime(timerTo, [this] { Transition(); });
    } else {
        Invoke<&TransitionAnimation::Transition>(timerTo);
    }
}

void TransitionAnimation::Transition() {
    // Either object may be unset; the other is still switched.
    if (GameObject* b = objectB.Get()) b->SetActive(true);
    if (GameObject* a = objectA.Get()) a->SetActive(false);
}

void TransitionAnimation::Reflect(TypeBuilder<TransitionAnimation>& t) {
    NW_FIELD(t, anim, Required("needs an animation controller"));
    NW_FIELD(t, objectA);
    NW_FIELD(t, objectB);
    NW_FIELD(t, timerTo);
    NW_FIELD(t, useRealTime);
    NW_METHOD(t, ChangueScreen);
    NW_METHOD(t, Transition);
}

}  // namespace nw
