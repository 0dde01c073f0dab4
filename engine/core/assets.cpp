/*
 * Loads a game folder into an AssetLibrary and answers lookups by type and name. LoadProject reads
 * the settings, then the build list, then the asset files, because decoding a field can ask the
 * library for layers and other assets through AssetContext. An asset from a file is decoded on the
 * side and added only if all its keys succeed; failures are gathered in one list of problems while
 * loading goes on where it can. Templates are read on first request instead and then kept in the
 * same map. That map owns the assets, while collections and the mixer list hold plain pointers.
 */
#include "engine/core/assets.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/json_value.h"
#include "engine/core/strings.h"
#include "platform/audio.h"
#include "platform/rendering.h"

namespace nw {

namespace fs = std::filesystem;

namespace {

// Asset files may name other assets, never scene objects.
class AssetContext : public DecodeContext {
public:
    explicit AssetContext(AssetLibrary& lib) : lib_(lib) {}
    GameObject* FindObject(std::string_view, std::string& error) override {
        error = "asset files cannot refer to scene objects";
        return nullptr;
    }
    void* FindAsset(TypeId type, std::string_view name, std::string& error) override {
        // A template may still be on disk, so this goes through FindTemplate, which can load it
        // and add it to the library while another asset is being decoded.
        if (type == TypeIdOf<Template>()) {
            return lib_.FindTemplate(name, error);
        }
        Asset* a = lib_.Find(type, name);
        if (!a) error = "no " + detail::TypeNameOf(type) + " named \"" + std::string(name) + "\"";
        return a;
    }
    const std::vector<void*>* FindAssetCollection(TypeId type, std::string_view name) override {
        return lib_.FindCollection(type, name);
    }
    int FindLayer(std::string_view name) override { return lib_.LayerIndex(name); }

private:
    AssetLibrary& lib_;
};


}  // namespace

Asset* AssetLibrary::Find(TypeId type, std::string_view name) const {
    auto it = assets_.find(Key{type, std::string(name)});
    return it == assets_.end() ? nullptr : it->second.get();
}

std::vector<Asset*> AssetLibrary::AllOfType(TypeId type) const {
    std::vector<Asset*> all;
    // The map sorts by type and then by name, so the filtered result comes out in name order.
    for (const auto& [key, asset] : assets_) {
        if (key.type == type) all.push_back(asset.get());
    }
    return all;
}

const std::vector<void*>* AssetLibrary::FindCollection(TypeId type, std::string_view name) const {
    auto it = collections_.find(Key{type, std::string(name)});
    return it == collections_.end() ? nullptr : &it->second;
}

Asset& AssetLibrary::Add(TypeId type, std::unique_ptr<Asset> asset) {
    Key key{type, asset->name};
    // operator[] makes an empty slot for a new key, so a non-null slot means the name was already
    // taken.
    auto& slot = assets_[key];
    if (slot) {
        // Keep the old object alive (pointers to it may exist) and copy nothing: the new one wins
        // for later lookups only.
        retired_.push_back(std::move(slot));
    }
    slot = std::move(asset);
    // Runs after the old asset has moved to retired_. The erase below reads names through pointers
    // that may include the replaced mixer, which is valid only because retired_ still owns it.
    if (type == TypeIdOf<AudioMixer>()) {
        // A replaced mixer no longer answers for its parameters.
        std::erase_if(mixers_, [&](AudioMixer* m) { return m->name == slot->name; });
        mixers_.push_back(static_cast<AudioMixer*>(slot.get()));
    }
    return *slot;
}

void AssetLibrary::AddToCollection(TypeId type, std::string_view collection, Asset* asset) {
    // Makes the collection on first use and keeps the order of adding; an asset added twice is
    // listed twice. The elements are void pointers made from Asset*, so a reader must cast back to
    // Asset* before going to a derived type.
    collections_[Key{type, std::string(collection)}].push_back(asset);
}

std::vector<AudioMixer*> AssetLibrary::Mixers() const { return mixers_; }

int AssetLibrary::LayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int AssetLibrary::BuildIndex(std::string_view scene) const {
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == scene) return static_cast<int>(i);
    }
    return -1;
}

std::string AssetLibrary::ScenePath(std::string_view scene) const {
    const int i = BuildIndex(scene);
    if (i < 0) return {};  // a name is never joined into a path unless the build list holds it
    // buildFiles_ runs parallel to buildList_, so the scene's index also picks its file.
    return (fs::path(gameDir_) / buildFiles_[static_cast<size_t>(i)]).string();
}

TemplateAsset& AssetLibrary::AddTemplate(std::string name, Value description, std::string file) {
    auto t = std::make_unique<TemplateAsset>();
    t->name = std::move(name);
    t->description = std::move(description);
    t->file = std::move(file);
    return static_cast<TemplateAsset&>(Add(TypeIdOf<Template>(), std::move(t)));
}

TemplateAsset* AssetLibrary::FindTemplate(std::string_view name, std::string& problem) {
    // The lookup comes before the name check, so a template registered in code is found even if
    // its name is not plain.
    if (auto* t = static_cast<TemplateAsset*>(Find(TypeIdOf<Template>(), name))) return t;
    // Template names are plain file names: nothing that could walk out of the folder.
    if (!IsPlainName(name)) {
        problem = "no template named " + Quote(name);
        return nullptr;
    }
    // The first of the template folders that has the file.
    std::string file;
    for (const std::string& folder : templateFolders_) {
        const std::string candidate = (fs::path(gameDir_) / folder / (std::string(name) + ".json")).string();
        // Without a game folder nothing on disk is tried. The first file that exists settles the
        // search: if it then fails to parse, that is the problem reported, and later folders are
        // no fallback.
        if (!gameDir_.empty() && fs::exists(candidate)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        problem = "no template named " + Quote(name);
        return nullptr;
    }
    Value doc;
    std::string error;
    if (!ParseJsonFile(file, doc, error)) {
        problem = file + ": " + error;
        return nullptr;
    }
    const Value* object = doc.IsObject() ? doc.Find("object") : nullptr;
    if (!object || !object->IsObject()) {
        problem = file + ": a template holds one object under \"object\"";
        return nullptr;
    }
    // Stored under the requested name, so the next request returns from the map. Failures above
    // are not stored, and asking again reads the disk again.
    return &AddTemplate(std::string(name), *object, file);
}

std::vector<std::string> AssetLibrary::TemplateNamesOnDisk() const {
    std::vector<std::string> names;
    if (gameDir_.empty()) return names;
    for (const std::string& folder : templateFolders_) {
        const fs::path dir = fs::path(gameDir_) / folder;
        std::error_code ec;
        // The error_code form does not throw, so a listed folder that does not exist is simply
        // skipped.
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
        }
    }
    // unique removes only neighbouring duplicates, so the sort must come first.
    std::sort(names.begin(), names.end());
    // A name in two folders is the first folder's template, listed once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Walks the keys of the description, not the fields of the type, so a field left out keeps the
// value the asset was constructed with. It goes on after an error to gather further problems and
// does not undo earlier keys: on false the asset may be half filled, and the caller should drop
// it.
bool AssetLibrary::DecodeAsset(const TypeInfo& type, Asset& asset, const Value& desc,
                               const std::string& where, std::vector<std::string>& problems) {
    AssetContext ctx(*this);
    bool ok = true;
    for (const auto& [key, value] : desc.AsObject()) {
        if (key == "name") continue;
        // Materials and mixers carry named property tables beside their fields.
        if (type.id == TypeIdOf<Material>() && key == "properties") {
            auto& m = static_cast<Material&>(asset);
            if (!value.IsObject()) {
                problems.push_back(where + ", field properties: expected an object");
                ok = false;
                continue;
            }
            for (const auto& [prop, pv] : value.AsObject()) {
                std::string error;
                // A number becomes a float property and anything else must decode as a Color, so a
                // value of the wrong kind is reported as a bad colour. Inside this loop, continue
                // moves to the next property, not to the next key.
                if (pv.IsNumber()) {
                    float f = 0;
                    if (!detail::DecodeFloat(pv, f, error)) {
                        problems.push_back(where + ", property " + prop + ": " + error);
                        ok = false;
                        continue;
                    }
                    m.SetFloat(prop, f);
                } else {
                    Color c;
                    if (!FieldCodec<Color>::Decode(pv, c, ctx, error)) {
                        problems.push_back(where + ", property " + prop + ": " + error);
                        ok = false;
                        continue;
                    }
                    m.SetColor(prop, c);
                }
            }
            // Keeps the table from reaching the field lookup at the end of the loop.
            continue;
        }
        if (type.id == TypeIdOf<AudioMixer>() && (key == "parameters" || key == "groups")) {
            auto& mixer = static_cast<AudioMixer&>(asset);
            if (key == "parameters") {
                if (!value.IsObject()) {
                    problems.push_back(where + ", field parameters: expected an object");
                    ok = false;
                    continue;
                }
                for (const auto& [param, pv] : value.AsObject()) {
                    float f = 0;
                    std::string error;
                    if (!detail::DecodeFloat(pv, f, error)) {
                        problems.push_back(where + ", parameter " + param + ": " + error);
                        ok = false;
                        continue;
                    }
                    mixer.Expose(param, f);
                }
            } else {
                if (!value.IsArray()) {
                    problems.push_back(where + ", field groups: expected an array of names");
                    ok = false;
                    continue;
                }
                // The groups are made once the mixer itself is kept (AddMixerGroups): a group
                // must never point at a mixer that was refused.
                for (const Value& g : value.AsArray()) {
                    // LoadAssetFile relies on this check: it reads the same array again to make
                    // the groups, without testing the entries.
                    if (!g.IsString() || g.AsString().empty()) {
                        problems.push_back(where + ", field groups: expected an array of names");
                        ok = false;
                    }
                }
            }
            continue;
        }
        const FieldInfo* f = type.FindField(key);
        // An unknown key is an error, so a misspelt field name does not quietly leave the default
        // in place.
        if (!f) {
            problems.push_back(where + ": " + type.name + " has no field " + Quote(key));
            ok = false;
            continue;
        }
        std::string error;
        if (!f->Decode(&asset, value, ctx, error)) {
            problems.push_back(where + ", field " + key + ": " + error);
            ok = false;
        }
    }
    return ok;
}

bool AssetLibrary::LoadAssetFile(const std::string& path, std::vector<std::string>& problems) {
    Value doc;
    std::string error;
    if (!ParseJsonFile(path, doc, error)) {
        problems.push_back(path + ": " + error);
        return false;
    }
    const Value* typeName = doc.IsObject() ? doc.Find("type") : nullptr;
    const Value* list = doc.IsObject() ? doc.Find("assets") : nullptr;
    if (!typeName || !typeName->IsString() || !list || !list->IsArray()) {
        problems.push_back(path + ": an asset file holds \"type\" and an array \"assets\"");
        return false;
    }
    const TypeInfo* type = Types().Find(typeName->AsString());
    // A registered type without createAsset cannot be made from a file, so it gets the same
    // message as an unknown one.
    if (!type || !type->createAsset) {
        problems.push_back(path + ": " + Quote(typeName->AsString()) + " is not an asset type");
        return false;
    }
    std::string collection;
    // Checked before the loop, so a malformed collection name refuses the whole file and no asset
    // is added outside its collection.
    if (const Value* c = doc.Find("collection")) {
        if (!c->IsString()) {
            problems.push_back(path + ": \"collection\" must be a name");
            return false;
        }
        collection = c->AsString();
    }
    bool ok = true;
    for (size_t i = 0; i < list->AsArray().size(); ++i) {
        const Value& desc = list->AsArray()[i];
        const Value* name = desc.IsObject() ? desc.Find("name") : nullptr;
        // The index identifies the entry until its name is known; after that the type and name
        // replace it in messages.
        std::string where = path + ", asset " + std::to_string(i);
        if (!name || !name->IsString() || name->AsString().empty()) {
            problems.push_back(where + ": every asset needs a \"name\"");
            ok = false;
            continue;
        }
        where = path + ", " + type->name + " " + Quote(name->AsString());
        // Add would replace the earlier asset without a word, so duplicates are refused here. The
        // search covers the whole library, so a name used in another file, or added in code before
        // loading, counts too.
        if (Find(type->id, name->AsString())) {
            problems.push_back(where + ": the name is used twice");
            ok = false;
            continue;
        }
        std::unique_ptr<Asset> asset(type->createAsset());
        asset->name = name->AsString();
        if (!DecodeAsset(*type, *asset, desc, where, problems)) {
            ok = false;
            continue;
        }
        // Ownership passes to the library here and `asset` is empty afterwards, so the rest works
        // through the returned reference.
        Asset& added = Add(type->id, std::move(asset));
        if (!collection.empty()) AddToCollection(type->id, collection, &added);
        if (type->id == TypeIdOf<AudioMixer>()) {
            if (const Value* groups = desc.Find("groups")) {
                for (const Value& g : groups->AsArray()) {
                    // A group is an asset of its own, named after its mixer: group "Music" of
                    // mixer "Main" becomes "Main/Music", so two mixers can each have a "Music".
                    auto& group = Add<AudioMixerGroup>(added.name + "/" + g.AsString());
                    group.mixer = static_cast<AudioMixer*>(&added);
                }
            }
        }
    }
    return ok;
}

namespace {

// A path the build list gives, relative to the game folder and staying inside it, also once its
// symbolic links are followed.
bool InsideGameFolder(const std::string& gameDir, const std::string& path) {
    const fs::path p(path);
    if (path.empty() || p.is_absolute()) return false;
    for (const auto& part : p) {
        // Judged on the text alone, before the disk is asked. An empty part comes from a trailing
        // slash, so "maps/" is refused while "maps" passes.
        if (part == ".." || part == "." || part.empty()) return false;
    }
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(gameDir, ec);
    if (ec) return false;
    // weakly_canonical follows links in the part of the path that exists and only normalises the
    // rest, so a file that is not there yet can still be judged.
    const fs::path resolved = fs::weakly_canonical(fs::path(gameDir) / p, ec);
    if (ec) return false;
    // Compares whole path parts, not characters. With root /g/nw and path /g/nwx/a the third parts
    // differ, so rootEnd stops short of the end and the path is refused, though the text begins
    // the same.
    const auto [rootEnd, ignored] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    return rootEnd == root.end();
}

}  // namespace

bool AssetLibrary::IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.' || name.front() == ' ' ||
        name.back() == ' ') {
        return false;
    }
    // The ranges are ASCII, so an accented letter is refused whatever the locale. No slash,
    // backslash or colon passes, so a name joined to a folder stays one file directly in it.
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == ' ';
        if (!plain) return false;
    }
    return true;
}

bool AssetLibrary::ReadBuildEntry(const std::string& buildFile, const std::string& entry,
                                  std::vector<std::string>& problems) {
    // "NAME" is scenes/NAME.json; "folder/NAME.json" is that file, and the scene NAME.
    const bool isFile = fs::path(entry).extension() == ".json";
    const std::string name = isFile ? fs::path(entry).stem().string() : entry;
    // Uses gameDir_, so LoadProject has to set it before the build list is read. An entry without
    // .json needs no such check, because IsPlainName lets no separator through.
    if (isFile && !InsideGameFolder(gameDir_, entry)) {
        problems.push_back(buildFile + ": scene file " + Quote(entry) + " is not a path inside the game folder");
        return false;
    }
    if (!IsPlainName(name)) {
        problems.push_back(buildFile + ": " + Quote(name) +
                           " is not a plain scene name (letters, digits, spaces, '-', '_' and '.', at most " +
                           std::to_string(kMaxNameLength) + ", not starting with '.')");
        return false;
    }
    // Only the name counts: "cave" and "extra/cave.json" are both the scene "cave", so the second
    // is refused even though the files differ.
    if (BuildIndex(name) >= 0) {
        problems.push_back(buildFile + ": the scene " + Quote(name) + " is listed twice");
        return false;
    }
    // The two lists grow together, which keeps one index valid for both. A refused entry takes no
    // place, so the scenes after it move up by one.
    buildList_.push_back(name);
    buildFiles_.push_back(isFile ? entry : (fs::path("scenes") / (entry + ".json")).string());
    return true;
}

bool AssetLibrary::ReadBuildList(const std::string& gameDir, std::vector<std::string>& problems) {
    const std::string buildFile = (fs::path(gameDir) / "scenes" / "build.json").string();
    Value build;
    std::string error;
    if (!ParseJsonFile(buildFile, build, error)) {
        problems.push_back(buildFile + ": " + error);
        return false;
    }
    bool ok = true;
    const Value* scenes = build.Find("scenes");
    if (!scenes || !scenes->IsArray() || scenes->AsArray().empty()) {
        problems.push_back(buildFile + ": expected a non-empty array \"scenes\"");
        ok = false;
    } else {
        // Cleared only once "scenes" is known to be a non-empty array; an unusable one leaves the
        // former list as it was.
        buildList_.clear();
        buildFiles_.clear();
        for (const Value& s : scenes->AsArray()) {
            if (!s.IsString() || s.AsString().empty()) {
                problems.push_back(buildFile + ": every scene is a name");
                ok = false;
                continue;
            }
            // The call stands left of && so that every entry is read, even after one has failed.
            ok = ReadBuildEntry(buildFile, s.AsString(), problems) && ok;
        }
        if (buildList_.empty()) ok = false;
    }
    // Starts afresh so that a second load does not pile up folders. "templates" stays first and
    // therefore wins over the added folders when both have a name.
    templateFolders_ = {"templates"};
    if (const Value* folders = build.Find("templateFolders")) {
        if (!folders->IsArray()) {
            problems.push_back(buildFile + ": \"templateFolders\" is an array of folders");
            return false;
        }
        for (const Value& f : folders->AsArray()) {
            if (!f.IsString() || !InsideGameFolder(gameDir, f.AsString())) {
                problems.push_back(buildFile + ": every template folder is a path inside the game folder");
                ok = false;
                continue;
            }
            templateFolders_.push_back(f.AsString());
        }
    }
    return ok;
}

bool AssetLibrary::LoadProject(const std::string& gameDir, std::vector<std::string>& problems) {
    // Set before anything is read, since build entries, scene paths and template lookups all join
    // onto it.
    gameDir_ = gameDir;
    bool ok = true;
    std::string projectFile = (fs::path(gameDir) / "project.json").string();
    Value project;
    std::string error;
    if (!ParseJsonFile(projectFile, project, error)) {
        problems.push_back(projectFile + ": " + error);
        return false;
    }
    if (const Value* layers = project.Find("layers")) {
        // A list that is too long or not an array leaves the current layers in place.
        if (!layers->IsArray() || layers->AsArray().size() > 32) {
            problems.push_back(projectFile + ", layers: expected an array of up to 32 names");
            ok = false;
        } else {
            layers_.clear();
            for (const Value& l : layers->AsArray()) {
                // An entry that is not a string still takes its place, so later layers keep their
                // index: in ["Default", null, "Water"], "Water" is 2.
                layers_.push_back(l.IsString() ? l.AsString() : std::string());
            }
        }
    }
    if (const Value* ignore = project.Find("rayIgnoreLayer")) {
        // Looked up in the list just read, so "layers" has to be handled first.
        int index = ignore->IsString() ? LayerIndex(ignore->AsString()) : -1;
        if (index < 0) {
            problems.push_back(projectFile + ", rayIgnoreLayer: not one of the layers");
            ok = false;
        } else {
            rayIgnoreLayer_ = index;
        }
    }
    if (const Value* fixed = project.Find("fixedDeltaTime")) {
        // Shorter steps than this cannot keep up (a frame runs at most 8), longer ones tunnel.
        constexpr double kShortest = 0.001, kLongest = 0.1;
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused as well.
        if (!fixed->IsNumber() || !(fixed->AsNumber() >= kShortest && fixed->AsNumber() <= kLongest)) {
            problems.push_back(projectFile + ", fixedDeltaTime: expected seconds from " + FormatNumber(kShortest) +
                               " to " + FormatNumber(kLongest));
            ok = false;
        } else {
            fixedDeltaTime_ = static_cast<float>(fixed->AsNumber());
        }
    }

    ok = ReadBuildList(gameDir, problems) && ok;

    // "assets" comes before "data", so data files can name materials, clips and mixers, while a
    // file in "assets" cannot name something that "data" adds.
    for (const char* folder : {"assets", "data"}) {
        fs::path dir = fs::path(gameDir) / folder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            if (e.path().extension() == ".json") files.push_back(e.path().string());
        }
        // Directory order is unspecified, and AssetContext finds only assets already added.
        // Sorting makes the outcome repeatable: a file can refer to those sorted before it, and an
        // asset to those above it in its own file.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) ok = LoadAssetFile(f, problems) && ok;
    }
    return ok;
}

}  // namespace nw
