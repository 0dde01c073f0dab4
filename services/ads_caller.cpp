/*
 * Passes a scene's advert requests on to the AdsManager looked up in Awake, each entry point
 * acting in its own mode and otherwise doing nothing.
 */
#include "services/ads_caller.h"

namespace nw {

void AdsCaller::Awake() { manager = Scene::FindFirst<AdsManager>(); }

void AdsCaller::Start() {
    if (adsMode != AdsBehaviour::Banner) return;
    if (AdsManager* m = Manager()) m->ShowBanner();
}

void AdsCaller::CallVideo() {
    if (adsMode != AdsBehaviour::Button) return;
    if (AdsManager* m = Manager()) m->ShowVideo();
}

AdsManager* AdsCaller::Manager() {
    AdsManager* m = manager.Get();
    // Reached only after the mode test, so AdsDsiabled reports nothing.
    if (!m) ReportAuthoringError("manager", "no AdsManager was among the loaded objects when it was created");
    return m;
}

void AdsCaller::Reflect(TypeBuilder<AdsCaller>& t) {
    NW_FIELD(t, adsMode);
    NW_FIELD(t, manager, FieldAccess::Runtime);
    NW_METHOD(t, CallVideo);
}

}  // namespace nw
