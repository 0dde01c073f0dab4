// Caps the main loop at the stored frame rate, read at creation and every frame.
#pragma once

#include "platform/reflect.h"

namespace nw {

class SimpleFrameRate : public Component {
public:
    int frames = 60;  // frames a second; the control offers 24..144

    void GetFrames();
    void Awake() override { GetFrames(); }
    void Update() override { GetFrames(); }
    static void Reflect(TypeBuilder<SimpleFrameRate>& t);
};

}  // namespace nw
