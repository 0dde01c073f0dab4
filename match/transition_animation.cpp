#include "match/transition_animation.h"

namespace nw {

void TransitionAnimation::ChangueScreen(const std::string& triggerName) {
    if (Animator* a = anim.Get()) a->SetTrigger(triggerName);
    else ReportAuthoringError("anim", "needs an animation controller");
    if (useRealTime) {
        WaitRealtime(timerTo, [this] { Transition(); });
    } else {
        Invoke("Transition", timerTo);
    }
}

void TransitionAnimation::Transition() {
    if (GameObject* b = objectB.Get()) b->SetActive(true);
    if (GameObject* a = objectA.Get()) a->SetActive(false);
}

void TransitionAnimation::Reflect(TypeBuilder<TransitionAnimation>& t) {
    t.Field<&TransitionAnimation::anim>("anim");
    t.Field<&TransitionAnimation::objectA>("objectA");
    t.Field<&TransitionAnimation::objectB>("objectB");
    t.Field<&TransitionAnimation::timerTo>("timerTo");
    t.Field<&TransitionAnimation::useRealTime>("useRealTime");
    t.Method<&TransitionAnimation::ChangueScreen>("ChangueScreen");
    t.Method<&TransitionAnimation::Transition>("Transition");
}

}  // namespace nw
