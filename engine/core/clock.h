// Game time, real time and the frame step. Game time and the step stop at time scale 0; real time
// runs on. Kept in double so that hours of play do not erode the step.
#pragma once

namespace nw {

struct Clock {
    double gameTime = 0;
    double realtime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall is not replayed as one giant step
    int frameCount = 0;
    double fixedAccumulator = 0;
    // The real step of the frame being run, unclamped, known from its first moment (the input
    // step) on: what the mouse's motion is measured against.
    double frameRealStep = 0;

    // Starts a frame that took `realStep` seconds of real time.
    void BeginFrame(double realStep) {
        realtime += realStep;
        unscaledDeltaTime = static_cast<float>(realStep < maximumDeltaTime ? realStep : maximumDeltaTime);
        deltaTime = unscaledDeltaTime * timeScale;
        gameTime += deltaTime;
        fixedAccumulator += deltaTime;
        ++frameCount;
    }
};

}  // namespace nw
