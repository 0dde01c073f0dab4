#pragma once

namespace nw {
class TypeRegistry;
// The video player and its clips.
void RegisterVideoTypes(TypeRegistry& r);
}  // namespace nw
