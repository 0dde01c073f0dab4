/*
 * Turns parsed scene and template descriptions into staged objects in two passes, both run by a
 * Build that serves one load. The first pass walks the description, creates objects and components
 * and queues each component with its description; DecodeFields then fills the fields, when paths
 * to later siblings can already be resolved. Template copies get their own Scope, which decides
 * where their paths start and which file messages name. Problems are gathered rather than thrown,
 * and the SceneLoader methods at the end look at them to commit, hand over or discard the staged
 * roots. DecodeFields has to come after building and before any commit or discard.
 */
#include "engine/core/scene_loader.h"

#include <algorithm>
#include <deque>
#include <set>

#include "engine/core/object_access.h"
#include "engine/core/strings.h"

namespace nw {

namespace {

// Counts templates inside templates, not children inside parents. A template that includes itself
// gets 16 nested copies below its first build; the next one is refused at depth 16 and the load
// fails with a message.
constexpr int kMaxTemplateDepth = 16;

// One file being built: a scene, or one copy of a template. Paths in a scene start at its roots
// ("Player/Camera"); paths in a template start at the template's root ("." is the root itself,
// "Face" a child).
struct Scope {
    std::string file;
    // Set as soon as the template's root object is created. When it is set, Lookup uses it and
    // ignores sceneRoots, so a copy's paths stay inside that copy.
    GameObject* templateRoot = nullptr;
    const std::vector<GameObject*>* sceneRoots = nullptr;
    std::string prefix;  // how objects of this scope are named in messages
};

// A component created in the first pass whose fields are still to be decoded. The description
// points into the caller's parsed document or the template asset, so that must stay alive and
// unmoved until DecodeFields has run.
struct PendingComponent {
    Component* component;
    const Value* description;
    Scope* scope;
    std::string objectPath;
};

// The state of one load. It is also the DecodeContext handed to the field decoders, which call
// back into it to turn paths and names into objects, assets and layers.
class Build : public DecodeContext {
public:
    Build(World& world, AssetLibrary& assets, std::vector<std::string>& problems, int objectBudget = kMaxObjectsPerLoad)
        : world_(world), assets_(assets), problems_(problems), objectBudget_(objectBudget) {}

    // The parentless objects built so far. Callers commit or discard through this list, so a root
    // missing from it would stay staged after a failed load.
    std::vector<GameObject*> roots;

    // A bad object does not stop the loop: its siblings are still built, so one run reports the
    // problems of the whole scene.
    void BuildSceneObjects(const std::string& file, const Value& doc) {
        Scope& scope = scopes_.emplace_back();
        scope.file = file;
        scope.sceneRoots = &roots;
        if (!doc.IsObject()) {
            problems_.push_back(file + ": a scene is an object with an array \"objects\"");
            return;
        }
        for (const auto& [key, v] : doc.AsObject()) {
            if (key != "objects" && key != "description") {
                problems_.push_back(file + ": unknown key " + Quote(key) +
                                    " (a scene holds \"objects\" and an optional \"description\")");
            }
        }
        const Value* objects = doc.Find("objects");
        if (!objects || !objects->IsArray()) {
            problems_.push_back(file + ": a scene is an object with an array \"objects\"");
            return;
        }
        for (const Value& o : objects->AsArray()) {
            if (GameObject* r = BuildObject(o, nullptr, scope, "", 0)) roots.push_back(r);
        }
    }

    GameObject* BuildTemplate(TemplateAsset& tmpl, int depth) {
        Scope& scope = scopes_.emplace_back();
        scope.file = tmpl.file.empty() ? "template " + Quote(tmpl.name) : tmpl.file;
        // The scope is passed twice: once for messages and paths, and once as ownScope so that
        // BuildObject records the new root in it.
        GameObject* root = BuildObject(tmpl.description, nullptr, scope, "", depth, &scope);
        if (root) roots.push_back(root);
        return root;
    }

    // Second pass: every object exists, so references can be resolved.
    void DecodeFields(bool withRules) {
        for (auto& p : pending_) {
            // References in this component's fields now resolve in the scope it was written in,
            // which differs between a scene's own objects and each template copy.
            current_ = p.scope;
            const TypeInfo& type = p.component->Type();
            void* object = type.objectOf(p.component);
            std::string where = p.scope->file + ": object " + Quote(p.objectPath) + ", component " +
                                type.name;
            // Holds the fields whose decoding failed, so the rule checks below can skip them.
            std::set<std::string, std::less<>> failed;
            for (const auto& [key, value] : p.description->AsObject()) {
                if (key == "type") continue;
                if (key == "enabled") {
                    if (!value.IsBool()) {
                        problems_.push_back(where + ", field enabled: expected true or false");
                    } else {
                        ObjectAccess::SetEnabledRaw(*p.component, value.AsBool());
                    }
                    continue;
                }
                const FieldInfo* f = type.FindField(key);
                if (!f) {
                    problems_.push_back(where + ": " + type.name + " has no field " + Quote(key));
                    continue;
                }
                if (f->access == FieldAccess::Runtime) {
                    problems_.push_back(where + ", field " + key +
                                        ": is set by the game at run time, not by scenes");
                    continue;
                }
                std::string error;
                // Decoding may re-enter this object through FindAsset and build a whole template,
                // but that happens in a separate Build, so pending_ does not grow under this loop.
                if (!f->Decode(object, value, *this, error)) {
                    problems_.push_back(where + ", field " + key + ": " + error);
                    failed.insert(key);
                }
            }
            // Only the check commands ask for rules. A normal load accepts a required field that
            // was left unset, as long as everything written in the description decodes.
            if (withRules) {
                // A field that did not decode is already reported; its rule would only add noise.
                for (const FieldInfo& f : type.fields) {
                    if (f.isSet && !failed.count(f.name) && !f.isSet(object)) {
                        problems_.push_back(where + ", field " + f.name + ": " + f.requiredProblem);
                    }
                }
                for (const RuleInfo& r : type.rules) {
                    if (!failed.count(r.field) && !r.holds(object)) {
                        problems_.push_back(where + ", field " + r.field + ": " + r.problem);
                    }
                }
            }
        }
        current_ = nullptr;
    }

    // ---- DecodeContext ----
    GameObject* FindObject(std::string_view path, std::string& error) override {
        if (GameObject* o = Lookup(path)) return o;
        error = "no object at path " + Quote(path);
        return nullptr;
    }

    // A template is not just looked up but also test-built, so a field naming a broken template
    // fails to decode. Other assets need only exist under that type and name.
    void* FindAsset(TypeId type, std::string_view name, std::string& error) override {
        if (type == TypeIdOf<Template>()) {
            TemplateAsset* t = assets_.FindTemplate(name, error);
            if (t && !ValidateTemplate(*t, error)) return nullptr;
            return t;
        }
        if (Asset* a = assets_.Find(type, name)) return a;
        error = "no " + detail::TypeNameOf(type) + " named " + Quote(name);
        return nullptr;
    }

    const std::vector<void*>* FindAssetCollection(TypeId type, std::string_view name) override {
        return assets_.FindCollection(type, name);
    }

    int FindLayer(std::string_view name) override { return assets_.LayerIndex(name); }

    // Carries the rule checks into templates named by fields. It is set before DecodeFields,
    // because ValidateTemplate reads it while fields are being decoded.
    bool checkRules = false;

private:
    // In a template "." gives the root, and "./Face" is cut to "Face" and searched below it. Two
    // copies of one template therefore each find their own "Face". In a scene the search starts
    // from the list of roots.
    GameObject* Lookup(std::string_view path) {
        if (!current_) return nullptr;
        if (current_->templateRoot) {
            if (path == ".") return current_->templateRoot;
            if (path.starts_with("./")) path.remove_prefix(2);
            return current_->templateRoot->FindChild(path);
        }
        return World::FindIn(*current_->sceneRoots, path);
    }

    // A template named by a field is built once, on the side, so that its problems are found when
    // the scene loads and not when the first copy is made in the middle of a match.
    bool ValidateTemplate(TemplateAsset& t, std::string& error) {
        // loadsCleanly lasts beyond this load and spares later ones the test build. It may have
        // been earned without rule checks, so a checking run does not rely on it and builds the
        // template again.
        if (validated_.count(&t) || (t.loadsCleanly && !checkRules)) return true;
        // Marked before building, not after: if template A has a field naming B and B has one
        // naming A, the side build of B finds A already marked and stops instead of recursing
        // forever.
        validated_.insert(&t);
        std::vector<std::string> problems;
        // Its own problem list shows whether this one template is clean, whatever the outer load
        // has already reported. It also has its own object budget, so test builds do not use up
        // the outer one.
        Build side(world_, assets_, problems);
        side.validated_ = validated_;
        side.checkRules = checkRules;
        side.BuildTemplate(t, 0);
        side.DecodeFields(checkRules);
        world_.DiscardStaged(side.roots);
        if (problems.empty()) {
            t.loadsCleanly = true;
            return true;
        }
        // Copied out before the error is returned, so the template's own problems stand above the
        // field's "see above" line.
        for (auto& p : problems) problems_.push_back(p);
        error = "template " + Quote(t.name) + " does not load (see above)";
        return false;
    }

    // Applies only the keys that are present. On a template copy the missing ones keep the
    // template's values: a template with scale 2 copied with just a position stays at scale 2. A
    // bad value is reported and leaves that part as it was.
    bool ReadTransform(const Value& desc, GameObject& obj, const std::string& where) {
        bool ok = true;
        std::string error;
        Transform& tf = obj.GetTransform();
        if (const Value* v = desc.Find("position")) {
            Vec3 p;
            if (FieldCodec<Vec3>::Decode(*v, p, *this, error)) tf.SetLocalPosition(p);
            else problems_.push_back(where + ", position: " + error), ok = false;
        }
        if (const Value* v = desc.Find("rotation")) {
            Quat q;
            if (FieldCodec<Quat>::Decode(*v, q, *this, error)) tf.SetLocalRotation(q);
            else problems_.push_back(where + ", rotation: " + error), ok = false;
        }
        if (const Value* v = desc.Find("scale")) {
            Vec3 s;
            if (FieldCodec<Vec3>::Decode(*v, s, *this, error)) tf.SetLocalScale(s);
            else problems_.push_back(where + ", scale: " + error), ok = false;
        }
        if (const Value* v = desc.Find("active")) {
            if (v->IsBool()) ObjectAccess::SetActiveSelfRaw(obj, v->AsBool());
            else problems_.push_back(where + ", active: expected true or false"), ok = false;
        }
        return ok;
    }

    // Builds one object and, by recursion, its children. Null means it was refused and a problem
    // is already on record, so callers can just skip it. The depth goes to children unchanged,
    // since only a template copy adds a level.
    GameObject* BuildObject(const Value& desc, GameObject* parent, Scope& scope,
                            const std::string& parentPath, int depth, Scope* ownScope = nullptr) {
        if (!desc.IsObject()) {
            problems_.push_back(scope.file + ": every object is a JSON object");
            return nullptr;
        }
        const Value* nameV = desc.Find("name");
        std::string name = nameV && nameV->IsString() ? nameV->AsString() : std::string();
        // This path is for messages and includes a template's root name, such as "Enemy/Face",
        // while a reference inside that template would say just "Face".
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        std::string where = scope.file + ": object " + Quote(path.empty() ? "?" : path);

        // Tested before the name, because a copy may leave out its name and keep the one from the
        // template.
        if (const Value* tmplName = desc.Find("template")) {
            return BuildTemplateInstance(desc, *tmplName, parent, scope, path, where, depth);
        }
        if (name.empty()) {
            problems_.push_back(where + ": every object needs a \"name\"");
            return nullptr;
        }
        if (name.find('/') != std::string::npos || name.find(':') != std::string::npos) {
            problems_.push_back(where + ": names may not contain '/' or ':' (they build paths)");
            return nullptr;
        }
        static const std::set<std::string, std::less<>> known{
            "name", "tag", "layer", "active", "persistent", "position", "rotation",
            "scale", "components", "children"};
        for (const auto& [key, v] : desc.AsObject()) {
            if (!known.count(key)) problems_.push_back(where + ": unknown key " + Quote(key));
        }

        // Asked before anything is created, so an object over the budget never exists. Objects
        // refused earlier for a bad name do not count.
        if (!TakeObject(scope, where)) return nullptr;
        GameObject& obj = world_.CreateStaged(name, parent);
        // Only the template's root gets an ownScope; the recursive calls for children leave it
        // null and so cannot replace the root.
        if (ownScope) ownScope->templateRoot = &obj;
        if (const Value* tag = desc.Find("tag")) {
            if (tag->IsString()) ObjectAccess::SetTagRaw(obj, tag->AsString());
            else problems_.push_back(where + ", tag: expected a string");
        }
        if (const Value* layer = desc.Find("layer")) {
            // A layer that is not a string becomes -1 and shares the message for an unknown layer
            // name.
            int index = layer->IsString() ? assets_.LayerIndex(layer->AsString()) : -1;
            if (index < 0) problems_.push_back(where + ", layer: not one of the project's layers");
            else obj.SetLayer(index);
        }
        if (const Value* p = desc.Find("persistent")) {
            if (!p->IsBool()) problems_.push_back(where + ", persistent: expected true or false");
            else if (p->AsBool()) ObjectAccess::SetPersistent(obj, true);
        }
        ReadTransform(desc, obj, where);

        if (const Value* comps = desc.Find("components")) {
            if (!comps->IsArray()) {
                problems_.push_back(where + ", components: expected an array");
            } else {
                for (const Value& c : comps->AsArray()) {
                    const Value* type = c.IsObject() ? c.Find("type") : nullptr;
                    if (!type || !type->IsString()) {
                        problems_.push_back(where + ": every component needs a \"type\"");
                        continue;
                    }
                    const TypeInfo* info = Types().Find(type->AsString());
                    // The registry also knows types that are not components; naming one of those
                    // is reported like an unknown name.
                    if (!info || !info->isComponent) {
                        problems_.push_back(where + ": unknown component type " + Quote(type->AsString()));
                        continue;
                    }
                    Component& comp = world_.AddComponentStaged(obj, *info);
                    // Only queued here, because a field may refer to an object that comes later in
                    // the description.
                    pending_.push_back({&comp, &c, &scope, scope.prefix + path});
                }
            }
        }
        if (const Value* kids = desc.Find("children")) {
            if (!kids->IsArray()) {
                problems_.push_back(where + ", children: expected an array");
            } else {
                for (const Value& k : kids->AsArray()) BuildObject(k, &obj, scope, path, depth);
            }
        }
        return &obj;
    }

    // Builds the template's description under the given parent, then lays the copy's own keys over
    // the result. Tag, layer, components and children can come only from the template.
    GameObject* BuildTemplateInstance(const Value& desc, const Value& tmplName, GameObject* parent,
                                      Scope& /*scope*/, const std::string& path, const std::string& where,
                                      int depth) {
        static const std::set<std::string, std::less<>> allowed{
            "template", "name", "position", "rotation", "scale", "active", "persistent"};
        for (const auto& [key, v] : desc.AsObject()) {
            if (!allowed.count(key)) {
                problems_.push_back(where + ": key " + Quote(key) +
                                    " cannot be set on a template copy (use name, position, "
                                    "rotation, scale, active, persistent)");
            }
        }
        if (!tmplName.IsString()) {
            problems_.push_back(where + ", template: expected a template name");
            return nullptr;
        }
        if (depth >= kMaxTemplateDepth) {
            problems_.push_back(where + ": templates nest deeper than " +
                                std::to_string(kMaxTemplateDepth) + " (does one include itself?)");
            return nullptr;
        }
        std::string error;
        TemplateAsset* t = assets_.FindTemplate(tmplName.AsString(), error);
        if (!t) {
            problems_.push_back(where + ", template: " + error);
            return nullptr;
        }
        Scope& inner = scopes_.emplace_back();
        inner.file = t->file.empty() ? "template " + Quote(t->name) : t->file;
        // A component on "Lamp/Bulb" in a copy at "Room/Desk" is reported as "Room/Desk (copy of
        // Lamp) Lamp/Bulb". With copies inside copies only the innermost one is named, since paths
        // start afresh in each scope.
        inner.prefix = path.empty() ? "" : path + " (copy of " + t->name + ") ";
        GameObject* root = BuildObject(t->description, parent, inner, "", depth + 1, &inner);
        if (!root) return nullptr;
        // The copy's own name and flags obey the rules of any object's.
        if (const Value* n = desc.Find("name")) {
            if (!n->IsString() || n->AsString().empty()) {
                problems_.push_back(where + ", name: expected a non-empty string");
            } else if (n->AsString().find_first_of("/:") != std::string::npos) {
                problems_.push_back(where + ", name: names may not contain '/' or ':' (they build paths)");
            } else {
                // Renaming happens before DecodeFields, so references in the surrounding scene
                // find the copy under its new name.
                root->SetName(n->AsString());
            }
        }
        ReadTransform(desc, *root, where);
        // Can only switch the flag on: false leaves a template that is persistent by itself as it
        // is.
        if (const Value* p = desc.Find("persistent")) {
            if (!p->IsBool()) problems_.push_back(where + ", persistent: expected true or false");
            else if (p->AsBool()) ObjectAccess::SetPersistent(*root, true);
        }
        return root;
    }

    // Counts one more object against the load's budget; past it, says so once and builds no more.
    bool TakeObject(const Scope& scope, const std::string& where) {
        if (built_ < objectBudget_) {
            ++built_;
            return true;
        }
        // Once the budget is spent, the remaining objects are refused silently, as one message
        // already makes the load fail.
        if (!overBudget_) {
            overBudget_ = true;
            problems_.push_back(where + ": this would build more than " + std::to_string(objectBudget_) +
                                " objects in one load (in " + scope.file + "; do templates copy templates?)");
        }
        return false;
    }

    World& world_;
    AssetLibrary& assets_;
    std::vector<std::string>& problems_;
    int objectBudget_;
    int built_ = 0;
    bool overBudget_ = false;
    std::deque<Scope> scopes_;  // stable addresses: pending components point at their scope
    // In order of creation: a parent's components come before its children's, and fields are
    // decoded in that order.
    std::vector<PendingComponent> pending_;
    Scope* current_ = nullptr;
    // Templates whose test build has begun in this load, copied into each side build so that
    // nested ones know them too.
    std::set<TemplateAsset*> validated_;
};

}  // namespace

bool SceneLoader::StageScene(const std::string& file, const Value& doc, std::vector<GameObject*>& roots,
                             std::vector<std::string>& problems) {
    // The caller's list may already hold problems from elsewhere, so failure is judged by growth
    // and not by the list being non-empty.
    size_t before = problems.size();
    Build build(world_, assets_, problems);
    build.BuildSceneObjects(file, doc);
    build.DecodeFields(false);
    if (problems.size() != before) {
        // Discarded only after DecodeFields, which still writes into the staged components. The
        // caller's roots are cleared so that no pointer to a discarded object is left in them.
        world_.DiscardStaged(build.roots);
        roots.clear();
        return false;
    }
    roots = build.roots;
    return true;
}

GameObject* SceneLoader::Instantiate(TemplateAsset& tmpl, Vec3 position, Quat rotation,
                                     std::string& problem) {
    std::vector<std::string> problems;
    const int room = kMaxLiveObjects - world_.ObjectCount();
    if (room <= 0) {
        problem = "the world already holds " + std::to_string(world_.ObjectCount()) + " objects, as many as it may (" +
                  std::to_string(kMaxLiveObjects) + "); no copy of template " + Quote(tmpl.name) + " is made";
        return nullptr;
    }
    // The smaller limit wins: with 450000 live objects the room is 50000, so this copy may build
    // 50000 objects and not the usual 100000.
    Build build(world_, assets_, problems, std::min(kMaxObjectsPerLoad, room));
    GameObject* root = build.BuildTemplate(tmpl, 0);
    build.DecodeFields(false);
    if (!problems.empty() || !root) {
        world_.DiscardStaged(build.roots);
        // The caller gets only the first problem, even if the copy had several.
        problem = problems.empty() ? "template " + Quote(tmpl.name) + " did not build" : problems.front();
        return nullptr;
    }
    // Replaces the position and rotation from the template's description; its scale stays. This
    // comes before Commit so that hooks run there already see the object in its final place.
    root->GetTransform().SetLocalPosition(position);
    root->GetTransform().SetLocalRotation(rotation);
    world_.Commit(build.roots);
    return root;
}

// Never commits: the objects are built only to be examined, and are discarded whether or not
// problems were found.
void SceneLoader::CheckScene(const std::string& file, const Value& doc, std::vector<std::string>& problems) {
    Build build(world_, assets_, problems);
    build.checkRules = true;
    build.BuildSceneObjects(file, doc);
    build.DecodeFields(true);
    world_.DiscardStaged(build.roots);
}

void SceneLoader::CheckTemplate(TemplateAsset& tmpl, std::vector<std::string>& problems) {
    // The template itself is not marked as validated here, so if one of its fields names it, it is
    // built once more on the side, where the mark then ends the recursion.
    Build build(world_, assets_, problems);
    build.checkRules = true;
    build.BuildTemplate(tmpl, 0);
    build.DecodeFields(true);
    world_.DiscardStaged(build.roots);
}

}  // namespace nw
