#pragma once

namespace nw {
class TypeRegistry;
// The advert layer's assets: its settings and our own creatives.
void RegisterAdsTypes(TypeRegistry& r);
}  // namespace nw
