// A figure of the antagonist standing in a scene: its head turns smoothly towards a target, and
// every few seconds its face distorts through blend shape 0 while its own sound swells with it.
#pragma once

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

class VidadudExample : public Component {
public:
    Ref<SkinnedMeshRenderer> body;  // blend shape 0 is the face distortion
    Ref<Transform> target;          // what the head looks at
    Ref<Transform> head;            // where the gaze starts
    float blendTime = 0.4f;         // seconds for the look-at weight to grow from 0 to 1
    float towards = 5;              // radians per second the gaze turns
    float weightMul = 1;
    float clampWeight = 0.5f;
    Vec3 weight{0.4f, 0.8f, 0.9f};  // body, head and eyes weights of the look-at
    bool yTargetHeadSynk = false;   // false: the gaze target is held at the head's height
    Ref<Transform> tr;
    Ref<Animator> anim;
    Ref<AudioSource> music;
    Vec3 lookAtTargetPosition;
    Vec3 lookAtPosition;
    float lookAtWeight = 0;
    float timeFaceCh = 0;     // phase of the running distortion
    float facepWeight = 100;  // peak blend-shape weight
    float timeFace = 10;      // game time after which the next distortion runs
    bool faceCh = true;

    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

    static void Reflect(TypeBuilder<VidadudExample>& t);
};

}  // namespace nw
