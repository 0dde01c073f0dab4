// Swaps two screen panels after an animation: fires a trigger, waits `timerTo`, then shows
// objectB and hides objectA. With `useRealTime` the wait runs on while the game is paused.
#pragma once

#include <string>

#include "platform/animation.h"
#include "platform/reflect.h"

namespace nw {

class TransitionAnimation : public Component {
public:
    Ref<Animator> anim;
    Ref<GameObject> objectA;  // hidden when the transition completes
    Ref<GameObject> objectB;  // shown when the transition completes
    float timerTo = 0;
    bool useRealTime = false;

    void ChangueScreen(const std::string& triggerName);
    void Transition();

    static void Reflect(TypeBuilder<TransitionAnimation>& t);
};

}  // namespace nw
