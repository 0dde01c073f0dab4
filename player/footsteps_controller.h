// The player's footsteps: while the stick is pushed past half and the body is on the ground, the
// surface under PlayerPos picks the clip list, at 2 steps per second walking and 3.2 running.
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/reflect.h"
#include "platform/ui.h"
#include "player/player_controller.h"

namespace nw {

class FootstepsController : public Component {
public:
    Ref<PlayerController> Controller;  // source of Running and isGrounded
    Ref<Joystick> Joy;                 // the movement stick, read on the touch path
    Ref<Transform> PlayerPos;          // origin and orientation of the ground ray
    std::vector<std::string> Tags;     // Concrete, Grass, Dirt, Metal, Water, Wood
    float Cadence = 2;                 // steps per second, recomputed every frame

private:
    float Next = 0;  // game time before which no step may sound

public:
    float x = 0;  // |sideways input| of this frame
    float y = 0;  // |forward input| of this frame
    Ref<AudioSource> Source;
    std::vector<AudioClip*> Concrete;
    std::vector<AudioClip*> Grass;
    std::vector<AudioClip*> Dirt;
    std::vector<AudioClip*> Metal;
    std::vector<AudioClip*> Water;
    std::vector<AudioClip*> Wood;

private:
    bool IsRunning = false;

public:
    void Run() { IsRunning = true; }
    void Walk() { IsRunning = false; }
    void Update() override;

    float NextStepTime() const { return Next; }
    bool RunningSteps() const { return IsRunning; }

    static void Reflect(TypeBuilder<FootstepsController>& t);
};

}  // namespace nw
