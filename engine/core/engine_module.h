// A backend that takes part in the frame (physics, navigation, animation, sound, drawing,
// devices, screenshots). Each moment is called at its fixed place in Engine::RunFrame, in the
// order the modules were added. A module is built with references to exactly the state it reads
// and writes; modules never look each other up.
#pragma once

namespace nw {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Step 1: read the devices into the input state; take the requests meant for devices.
    virtual void PollInput() {}
    // Step 3: one fixed physics step of `dt` seconds: update the collision world, deliver triggers.
    virtual void FixedStep(float /*dt*/) {}
    // Step 5b, right after the components' Update, with the frame's game-time step: what moves
    // objects on its own (navigation agents), so LateUpdate and animation see it.
    virtual void Update(float /*dt*/) {}
    // Step 7: animation controllers, then each layer's inverse-kinematics pass.
    virtual void Animate(float /*dt*/) {}
    // Step 9: hand the frame's state to the sound and drawing backends.
    virtual void Submit() {}
    // Shows what the last Submit drew, when it is not shown yet. A drawing backend may hold its
    // picture back until its next Submit, so that its rasteriser finishes the picture while the
    // next frame's update runs; the main loop calls this before it sleeps, so a frame that is
    // early for the target rate is not held back for the sleep as well.
    virtual void Present() {}
    // The scene is about to be replaced (its objects still exist).
    virtual void BeforeSceneChange() {}
    // A scene has loaded: its objects exist and have run "at creation" and "each time enabled".
    virtual void AfterSceneLoad() {}
};

}  // namespace nw
