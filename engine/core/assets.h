// The game's content outside scenes: the project settings (layers, build list), asset files
// (materials, clips, mixers, data assets such as the difficulty cards) and templates.
//
// Layout of the game folder:
//   project.json          {"layers": [...], "rayIgnoreLayer": "...", "fixedDeltaTime": 0.02}
//   scenes/build.json     {"scenes": ["menu", "forest", "win", "lose"]}  (index 0 first); an
//                         entry "folder/NAME.json" names a scene file elsewhere in the game
//                         folder, and "templateFolders": ["folder"] more folders of templates.
//                         Scene names are plain (IsPlainName) and unique; paths stay inside the
//                         game folder, links followed
//   scenes/NAME.json      one scene
//   templates/NAME.json   one template (prefab): {"object": {...}}
//   assets/*.json, data/*.json
//                         {"type": "Material", "collection": "optional name", "assets": [...]}
// Every asset lives as long as the library, so plain pointers to assets never dangle.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace nw {

class AudioMixer;

class TemplateAsset : public Template {
public:
    std::string file;
    Value description;  // the root object, as written
    bool loadsCleanly = false;  // built once without problems
};

class AssetLibrary {
public:
    // Reads project.json, the build list and every asset file. Problems name file, asset and
    // field; a problem leaves that asset out and the rest loaded.
    bool LoadProject(const std::string& gameDir, std::vector<std::string>& problems);

    Asset* Find(TypeId type, std::string_view name) const;
    template <class T>
    T* Find(std::string_view name) const {
        return static_cast<T*>(Find(TypeIdOf<T>(), name));
    }
    const std::vector<void*>* FindCollection(TypeId type, std::string_view name) const;
    // Every asset of the type, in name order.
    std::vector<Asset*> AllOfType(TypeId type) const;
    // Adds an asset made in code (tests, generated content). Replaces one of the same name.
    Asset& Add(TypeId type, std::unique_ptr<Asset> asset);
    template <class T>
    T& Add(std::string name) {
        auto a = std::make_unique<T>();
        a->name = std::move(name);
        return static_cast<T&>(Add(TypeIdOf<T>(), std::move(a)));
    }
    void AddToCollection(TypeId type, std::string_view collection, Asset* asset);

    // A template by name, read the first time it is asked for from NAME.json in the first template
    // folder that has it (templates/, then the build list's "templateFolders").
    TemplateAsset* FindTemplate(std::string_view name, std::string& problem);
    // Registers a template given as a description (tests).
    TemplateAsset& AddTemplate(std::string name, Value description, std::string file = "");
    std::vector<std::string> TemplateNamesOnDisk() const;

    std::vector<AudioMixer*> Mixers() const;

    int LayerIndex(std::string_view name) const;
    const std::vector<std::string>& Layers() const { return layers_; }
    int RayIgnoreLayer() const { return rayIgnoreLayer_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }

    // The scenes' names, in the build list's order (a file entry's name is its file's stem).
    const std::vector<std::string>& BuildList() const { return buildList_; }
    int BuildIndex(std::string_view scene) const;
    // The file of a scene of the build list; empty for any other name.
    std::string ScenePath(std::string_view scene) const;
    const std::string& GameDir() const { return gameDir_; }

    // Scene and template names: 1 to kMaxNameLength letters, digits, spaces, '-', '_' and '.',
    // not starting with '.' or a space: nothing a path could be made of.
    static constexpr size_t kMaxNameLength = 64;
    static bool IsPlainName(std::string_view name);

    // Decodes one asset's fields from its description (used for asset files and by tests).
    bool DecodeAsset(const TypeInfo& type, Asset& asset, const Value& desc, const std::string& where,
                     std::vector<std::string>& problems);

private:
    bool ReadBuildList(const std::string& gameDir, std::vector<std::string>& problems);
    bool ReadBuildEntry(const std::string& buildFile, const std::string& entry, std::vector<std::string>& problems);
    bool LoadAssetFile(const std::string& path, std::vector<std::string>& problems);

    struct Key {
        TypeId type;
        std::string name;
        bool operator<(const Key& o) const {
            return type != o.type ? std::less<TypeId>()(type, o.type) : name < o.name;
        }
    };
    std::map<Key, std::unique_ptr<Asset>> assets_;
    std::map<Key, std::vector<void*>> collections_;
    std::vector<std::unique_ptr<Asset>> retired_;  // replaced assets, kept for old pointers
    std::vector<AudioMixer*> mixers_;
    std::vector<std::string> layers_{"Default", "TransparentFX", "Ignore Raycast"};
    int rayIgnoreLayer_ = 2;
    float fixedDeltaTime_ = 0.02f;
    std::vector<std::string> buildList_;
    std::vector<std::string> buildFiles_;  // per build-list entry, relative to the game folder
    std::vector<std::string> templateFolders_{"templates"};
    std::string gameDir_;
};

}  // namespace nw
