#include "services/services_types.h"

#include "platform/reflect.h"
#include "services/game_version_handler.h"

namespace nw {

void RegisterServicesTypes(TypeRegistry& r) {
    r.RegisterComponent<GameVersionHandler>("GameVersionHandler");
}

}  // namespace nw
