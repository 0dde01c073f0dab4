// The antagonist's sight detector: static on the player's camera while the antagonist is within
// `radious` and its body is in view; the player scared once within `radious` / 1.2, seen or not.
// The scared state is only cleared when a detector goes away.
#pragma once

#include "match/scared_manager.h"
#include "match/static_camera.h"
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace nw {

class StaticDetection : public Component {
public:
    // The fear radius is the static radius divided by this.
    static constexpr double kFearDivisor = 1.2;

    Color gizmoColor;     // the radius outline in an editor view; nothing draws it at run time
    float radious = 40;   // metres
    Ref<SkinnedMeshRenderer> render;  // the body whose visibility counts
    Ref<Transform> player;
    Ref<StaticCamera> staticComponent;
    Ref<ScaredManager> scared;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<StaticDetection>& t);
};

}  // namespace nw
