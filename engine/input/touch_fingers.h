// SDL names a finger by a device id and a finger id that can be any number (X11 hands out large
// ones); the game's touches are numbered from 0 like pointer ids, each finger taking the lowest
// number free when it lands, so a touch field can index the touch list by its pointer id.
#pragma once

#include <SDL_touch.h>

#include <array>

namespace nw {

class TouchFingers {
public:
    static constexpr int kMaxFingers = 10;
    // The number of a finger that lands; -1 when every number is taken.
    int Land(SDL_TouchID device, SDL_FingerID finger);
    // The number of a finger that is down; -1 for a finger we never saw land.
    int Find(SDL_TouchID device, SDL_FingerID finger) const;
    void Lift(int number);

private:
    struct Slot {
        bool used = false;
        SDL_TouchID device = 0;
        SDL_FingerID finger = 0;
    };
    std::array<Slot, kMaxFingers> slots_{};
};

}  // namespace nw
