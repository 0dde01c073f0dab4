// Applies the two settings of the match's static: reduce flashing (on by default) keeps the
// glitch's flashes safe, and the static strength (0..1) scales how strong the static on the
// camera grows when the figure is near.
#pragma once

#include "match/static_camera.h"
#include "platform/effects.h"
#include "platform/reflect.h"

namespace nw {

class GetFlashSafety : public Component {
public:
    Ref<Glitch> glitch;
    Ref<StaticCamera> staticCamera;

    void Awake() override;
    void Update() override;
    static void Reflect(TypeBuilder<GetFlashSafety>& t);

private:
    float authoredMaxNoise_ = 0;  // the static's strongest as the scene has it, at strength 1
    bool taken_ = false;
};

}  // namespace nw
