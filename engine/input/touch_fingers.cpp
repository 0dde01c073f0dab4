/*
 * Maps SDL's device and finger id pairs to small numbers through a fixed table, where a finger's
 * number is its slot's index.
 */
#include "engine/input/touch_fingers.h"

namespace nw {

int TouchFingers::Land(SDL_TouchID device, SDL_FingerID finger) {
    // A finger that lands twice (a lost lift) keeps its number.
    if (int n = Find(device, finger); n >= 0) return n;
    // Searching from 0 reuses gaps: with 0 and 2 down, the next finger gets 1.
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!slots_[i].used) {
            slots_[i] = {true, device, finger};
            return i;
        }
    }
    return -1;
}

int TouchFingers::Find(SDL_TouchID device, SDL_FingerID finger) const {
    for (int i = 0; i < kMaxFingers; ++i) {
        const Slot& s = slots_[i];
        if (s.used && s.device == device && s.finger == finger) return i;
    }
    return -1;
}

void TouchFingers::Lift(int number) {
    // The range check lets Find's -1 pass harmlessly.
    if (number >= 0 && number < kMaxFingers) slots_[number].used = false;
}

}  // namespace nw
