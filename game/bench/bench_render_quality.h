// The drawing benchmark's quality switch: with `lowest` on, every rendering setting goes to the
// bottom of what the settings menu offers (no anisotropic filtering, LOD bias 0.5, one pixel
// light, no shadows, eighth-size textures, render scale 0.5, grass to 50 m). Off, the settings
// are left as they are. A script can flip it before the first frame:
//   set Quality:BenchRenderQuality.lowest true
#pragma once

#include "platform/reflect.h"
#include "platform/scene.h"

namespace nw {

class BenchRenderQuality : public Component {
public:
    bool lowest = false;

    void Update() override;

    static void Reflect(TypeBuilder<BenchRenderQuality>& t);

private:
    bool applied_ = false;
};

}  // namespace nw
