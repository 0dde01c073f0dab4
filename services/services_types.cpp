/*
 * Enters the four service components in the given registry under their class names, with reflect.h
 * supplying the registry type that the header only forward-declares.
 */
#include "services/services_types.h"

#include "platform/reflect.h"
#include "services/ads_caller.h"
#include "services/ads_manager.h"
#include "services/game_rules_viewer.h"
#include "services/game_version_handler.h"

namespace nw {

void RegisterServicesTypes(TypeRegistry& r) {
    r.RegisterComponent<GameVersionHandler>("GameVersionHandler");
    r.RegisterComponent<AdsManager>("AdsManager");
    r.RegisterComponent<AdsCaller>("AdsCaller");
    r.RegisterComponent<GameRulesViewer>("GameRulesViewer");
}

}  // namespace nw
