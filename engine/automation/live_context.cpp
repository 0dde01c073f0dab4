/*
 * Answers a value decoder's lookups from the running engine: objects come from its world, and
 * templates, assets, collections and layers from its asset library. A missing object or asset
 * gives null with error filled, while collections and layers pass on the library's answer without
 * a message.
 */
#include "engine/automation/live_context.h"

#include <string>

#include "engine/app/engine.h"

namespace nw {

GameObject* LiveContext::FindObject(std::string_view path, std::string& error) {
    if (GameObject* o = engine_.GetWorld().Find(path)) return o;
    error = "no object at path \"" + std::string(path) + "\"";
    return nullptr;
}

void* LiveContext::FindAsset(TypeId type, std::string_view name, std::string& error) {
    // Templates branch off first because they have their own lookup, which is handed error to fill
    // itself.
    if (type == TypeIdOf<Template>()) return engine_.GetAssets().FindTemplate(name, error);
    if (Asset* a = engine_.GetAssets().Find(type, name)) return a;
    error = "no asset named \"" + std::string(name) + "\"";
    return nullptr;
}

const std::vector<void*>* LiveContext::FindAssetCollection(TypeId type, std::string_view name) {
    return engine_.GetAssets().FindCollection(type, name);
}

int LiveContext::FindLayer(std::string_view name) { return engine_.GetAssets().LayerIndex(name); }

}  // namespace nw
