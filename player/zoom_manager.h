// The camera's field of view eases towards a target that the zoom buttons step and a menu
// control can set. The zoom's numbers are written for a `baseView` view; the stored field of view
// (60..100) scales them, so a wider view zooms by the same share.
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
    float baseView = 60;   // the stored field of view at which finalZoom is shown as it stands

    static constexpr float kMinView = 60;
    static constexpr float kMaxView = 100;

    void FinalZoom(float m_Zoom) { finalZoom = m_Zoom; }
    void Update() override;
    // The view the camera eases to: finalZoom scaled by the stored view over baseView.
    float ViewTarget() const;
    static void Reflect(TypeBuilder<ZoomManager>& t);
};

// For a menu control's value-changed event: sets the scene's zoom target.
class ApplyZoom : public Component {
public:
    void AplyZoomToManager(float mainZoom);
    static void Reflect(TypeBuilder<ApplyZoom>& t);
};

}  // namespace nw
