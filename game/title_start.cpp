#include "game/title_start.h"

#include "platform/ads.h"
#include "platform/input.h"
#include "platform/time.h"

namespace nw {

void TitleStart::Update() {
    shownFor += Time::UnscaledDeltaTime();
    if (started || shownFor < ignoreFor) return;
    // An advert over the title takes the presses and taps, the one that closes it too.
    if (MobileAds::IsFullScreenAdShowing()) return;
    bool tapped = false;
    for (int i = 0; i < Input::TouchCount(); ++i) tapped = tapped || Input::GetTouch(i).phase == TouchPhase::Began;
    if (!Input::GetButtonDown("Action") && !tapped) return;
    LoadingGame* l = Require<&TitleStart::loading>();
    if (!l) return;
    started = true;
    l->Loading(sceneName);
}

void TitleStart::Reflect(TypeBuilder<TitleStart>& t) {
    NW_FIELD(t, loading, Required("needs the scene's LoadingGame"));
    NW_FIELD(t, sceneName);
    NW_FIELD(t, ignoreFor);
    NW_FIELD(t, shownFor, FieldAccess::Runtime);
    NW_FIELD(t, started, FieldAccess::Runtime);
}

}  // namespace nw
