// The antagonist's footsteps: while its animation float `keyAdvanceAnim` is at least 0.1, a
// short ray straight down finds the surface tag and, at `footStepSpeed` steps per second, one
// clip of that surface's list plays. The difficulty card sets the rate when the figure starts.
#pragma once

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/reflect.h"

namespace nw {

class NpcFootStepSystem : public Component {
public:
    Ref<Animator> anim;
    std::string keyAdvanceAnim = "Run";  // the animation float that gates the steps
    float footStepSpeed = 2;             // steps per second
    Vec3 offset;                         // ray origin from the object's position, world axes
    float groundDistance = 0;            // ray length, metres
    float nextFoot = 0;                  // game time before which no step may sound
    Ref<AudioSource> source;
    std::vector<std::string> validTags;  // six surface tags: grass, concrete, wood, water, metal, dirt
    std::vector<AudioClip*> grass;
    std::vector<AudioClip*> concrete;
    std::vector<AudioClip*> wood;
    std::vector<AudioClip*> water;
    std::vector<AudioClip*> metal;
    std::vector<AudioClip*> dirt;

    void Update() override;
    static void Reflect(TypeBuilder<NpcFootStepSystem>& t);
};

}  // namespace nw
