// References in a script's values ("Canvas/Fade", "Audio:MasterVolume", asset names): paths
// start at the roots of the whole running world, and assets come from the engine's library.
#pragma once

#include "platform/field_codecs.h"

namespace nw {

class Engine;

class LiveContext : public DecodeContext {
public:
    explicit LiveContext(Engine& engine) : engine_(engine) {}
    GameObject* FindObject(std::string_view path, std::string& error) override;
    void* FindAsset(TypeId type, std::string_view name, std::string& error) override;
    const std::vector<void*>* FindAssetCollection(TypeId type, std::string_view name) override;
    int FindLayer(std::string_view name) override;

private:
    Engine& engine_;
};

}  // namespace nw
