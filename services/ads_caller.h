// What a scene does with adverts: shows a banner before its first frame (Banner), loads an
// interstitial when a button calls CallVideo (Button), or nothing at all (AdsDsiabled). It talks
// to the first AdsManager found when it is created.
#pragma once

#include <array>

#include "platform/reflect.h"
#include "services/ads_manager.h"

namespace nw {

class AdsCaller : public Component {
public:
    enum class AdsBehaviour { Banner, Button, AdsDsiabled };
    AdsBehaviour adsMode = AdsBehaviour::Banner;
    Ref<AdsManager> manager;  // found at creation

    // For a button: in mode Button, asks the manager for an interstitial.
    void CallVideo();

    void Awake() override;
    void Start() override;
    static void Reflect(TypeBuilder<AdsCaller>& t);

private:
    AdsManager* Manager();
};

template <>
struct EnumNames<AdsCaller::AdsBehaviour> {
    static constexpr std::array names{"Banner", "Button", "AdsDsiabled"};
};

}  // namespace nw
