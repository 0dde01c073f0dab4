// Camera image effects: components on a camera object that the drawing backend applies as
// post-process passes, in this order: chromatic aberration, sun shafts, lens rain, noise and
// grain, glitch. Each runs while its component is enabled on an active object.
#pragma once

#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

// Television static: animated noise and grain over the picture.
class NoiseAndGrain : public Component {
public:
    float intensityMultiplier = 0;  // 0 none; 10 the strongest static (the picture still shows)
    float grainSize = 1;            // pixels of the drawn picture
    static void Reflect(TypeBuilder<NoiseAndGrain>& t);
};

// Torn scan lines and colour bands. By default its flashes are safe: a grey blink at most once
// in any two seconds, never an inversion of the picture, never a saturated red; `safeFlashes`
// off lets it invert the whole picture as often as it likes.
class Glitch : public Component {
public:
    float intensity = 1;   // 0..1
    bool safeFlashes = true;
    static void Reflect(TypeBuilder<Glitch>& t);
};

// Colour fringes: each channel sampled at its own radial scale (1 = no shift).
class ChromaticAberration : public Component {
public:
    float redRefraction = 0.9f;
    float greenRefraction = 0.9f;
    float blueRefraction = 0.9f;
    static void Reflect(TypeBuilder<ChromaticAberration>& t);
};

// Light shafts radiating from a sun (or moon) object's screen position.
class SunShafts : public Component {
public:
    Ref<Transform> sunTransform;
    Color sunColor{1, 1, 1, 1};
    float intensity = 1;
    static void Reflect(TypeBuilder<SunShafts>& t);
};

// Rain running down the lens; Play starts it, Stop lets the drops run off.
class LensRain : public Component {
public:
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    static void Reflect(TypeBuilder<LensRain>& t);

private:
    bool playing_ = false;
};

}  // namespace nw
