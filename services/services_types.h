#pragma once

namespace nw {
class TypeRegistry;
// The online services' components: the version check, the adverts and the rules screen.
void RegisterServicesTypes(TypeRegistry& r);
}  // namespace nw
