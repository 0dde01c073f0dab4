// The camera's field of view eases towards a target that the zoom buttons step and a menu
// control can set.
#pragma once

#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

class ZoomManager : public Component {
public:
    Ref<Camera> mobileCamera;
    float finalZoom = 50;  // target vertical field of view, degrees
    float speed = 1;       // how far one button press steps the target (fraction per second)
    float maxZoom = 85;    // widest view, the target of "ZoomLess"
    float minZoom = 15;    // narrowest view, the target of "ZoomPlus"

    void FinalZoom(float m_Zoom) { finalZoom = m_Zoom; }
    void Update() override;
    static void Reflect(TypeBuilder<ZoomManager>& t);
};

// For a menu control's value-changed event: sets the scene's zoom target.
class ApplyZoom : public Component {
public:
    void AplyZoomToManager(float mainZoom);
    static void Reflect(TypeBuilder<ApplyZoom>& t);
};

}  // namespace nw
