// A fade screen's fade: each time its object is shown, its image eases in from clear to the
// colour the scene gave it over `duration` seconds of real time, so a fade shown while the game
// is paused (a menu's quit) still darkens.
#pragma once

#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class FadeIn : public Component {
public:
    Ref<Image> image;     // none: the Image on its own object
    float duration = 1;   // seconds of real time; 0 or less shows it at once
    float elapsed = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    static void Reflect(TypeBuilder<FadeIn>& t);

private:
    void Apply();
    float opaque_ = 1;  // the alpha the scene gave the image
};

}  // namespace nw
