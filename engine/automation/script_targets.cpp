/*
 * Turns a target's text into something live in the engine, then reads it, writes it or calls it.
 * Read and Write first send engine targets to ReadEngine and WriteEngine; other targets go through
 * Resolve, which finds the object and component, and then to the helper for a Transform, a
 * GameObject or a component. Call takes component targets only. A failure comes back as false with
 * the reason in `error`. No resolved object is kept, so a target is looked up again on each call.
 */
#include "engine/automation/script_targets.h"

#include "engine/app/engine.h"
#include "engine/automation/live_context.h"
#include "engine/automation/target_name.h"
#include "platform/animation.h"
#include "platform/audio.h"

namespace nw {

namespace {

// The result of Resolve. Both pointers are borrowed from the world and are meant for the call that
// resolved them, not for keeping.
struct ResolvedTarget {
    GameObject* object = nullptr;
    std::string typeName;
    Component* component = nullptr;  // null for the Transform and GameObject pseudo-targets
    std::string member;
};

// Works from the path to the object, then from the type name to the component. The member is only
// copied, not checked: whether it exists is up to the helper that uses it. After a false return
// `out` may be partly filled.
bool Resolve(Engine& e, std::string_view target, ResolvedTarget& out, std::string& error) {
    ComponentTargetName name;
    if (!ParseComponentTarget(target, name, error)) return false;
    out.member = std::string(name.member);
    out.object = e.GetWorld().Find(name.path);
    if (!out.object) {
        error = "no object at path \"" + std::string(name.path) + "\"";
        return false;
    }
    out.typeName = std::string(name.type);
    // These two are not looked up among the object's components, so they return before the type
    // registry is asked, with `component` still null.
    if (name.type == "Transform" || name.type == "GameObject") return true;
    const TypeInfo* info = Types().Find(name.type);
    if (!info || !info->isComponent) {
        error = "unknown component type \"" + out.typeName + "\"";
        return false;
    }
    int seen = 0;
    for (const auto& c : out.object->Components()) {
        // The type test comes first, so `seen` counts only components of exactly this type. For
        // index 1 on an object with types A, B, A, the first A compares 0 with 1, B is not
        // counted, and the second A compares 1 with 1 and is taken.
        if (c->Type().id == info->id && seen++ == name.index) {
            out.component = c.get();
            return true;
        }
    }
    error = "object \"" + std::string(name.path) + "\" has no " + out.typeName +
            (name.index ? " [" + std::to_string(name.index) + "]" : "");
    return false;
}

// Uses the codec that WriteTransform decodes with, so a vector that was read has the form a write
// expects.
Value Vec(Vec3 v) { return FieldCodec<Vec3>::Encode(v); }

// Rotations come out as Euler angles, and `rotation` and `eulerAngles` are two names for the same
// value.
bool ReadTransform(Transform& t, std::string_view f, Value& out, std::string& error) {
    if (f == "position") out = Vec(t.Position());
    else if (f == "localPosition") out = Vec(t.LocalPosition());
    else if (f == "rotation" || f == "eulerAngles") out = Vec(t.EulerAngles());
    else if (f == "localRotation") out = Vec(t.LocalRotation().EulerAngles());
    else if (f == "localScale") out = Vec(t.LocalScale());
    else if (f == "forward") out = Vec(t.Forward());
    else if (f == "right") out = Vec(t.Right());
    else if (f == "up") out = Vec(t.Up());
    else {
        error = "Transform has no field \"" + std::string(f) + "\"";
        return false;
    }
    return true;
}

// Sets the fields that have a setter; `forward`, `right` and `up` can only be read.
bool WriteTransform(Transform& t, std::string_view f, const Value& value, DecodeContext& ctx, std::string& error) {
    Vec3 v;
    // The value is decoded before the field name is looked at, so with both wrong the message is
    // about the value.
    if (!FieldCodec<Vec3>::Decode(value, v, ctx, error)) return false;
    if (f == "position") t.SetPosition(v);
    else if (f == "localPosition") t.SetLocalPosition(v);
    else if (f == "rotation" || f == "eulerAngles") t.SetRotation(Quat::Euler(v));
    else if (f == "localRotation") t.SetLocalRotation(Quat::Euler(v));
    else if (f == "localScale") t.SetLocalScale(v);
    else {
        error = "Transform field \"" + std::string(f) + "\" cannot be set";
        return false;
    }
    return true;
}

// `active` is the object's own flag, while `activeInHierarchy` also depends on its parents. Only
// `active` can be written, in ScriptTargets::Write.
bool ReadGameObject(GameObject& o, std::string_view f, Value& out, std::string& error) {
    if (f == "active") out = Value(o.ActiveSelf());
    else if (f == "activeInHierarchy") out = Value(o.ActiveInHierarchy());
    else if (f == "name") out = Value(o.Name());
    else if (f == "tag") out = Value(o.Tag());
    else if (f == "layer") out = Value(o.Layer());
    else {
        error = "GameObject has no field \"" + std::string(f) + "\"";
        return false;
    }
    return true;
}

// An animation controller's parameters read as fields: floats, bools, and a trigger as the number
// of times it was fired. A parameter never set reads as null.
Value ReadAnimatorParam(const Animator& a, std::string_view name) {
    const Animator::Param* p = a.FindParam(name);
    if (!p) return Value();
    if (p->kind == Animator::ParamKind::Float) return Value(p->value);
    // A bool parameter is stored as a number, so nonzero reads as true.
    if (p->kind == Animator::ParamKind::Bool) return Value(p->value != 0);
    return Value(p->fired);
}

// Counts and state a script can check to see that a sound was played. `lastOneShot` is the clip's
// name, or null when there has been none.
bool ReadAudioSource(const AudioSource& s, std::string_view f, Value& out, std::string& error) {
    if (f == "isPlaying") out = Value(s.IsPlaying());
    else if (f == "oneShots") out = Value(s.OneShotCount());
    else if (f == "plays") out = Value(s.PlayCount());
    else if (f == "lastOneShot") out = s.LastOneShot() ? Value(s.LastOneShot()->name) : Value();
    else {
        error = "AudioSource has no field \"" + std::string(f) + "\"";
        return false;
    }
    return true;
}

// The order decides which meaning a name has: `enabled` first, then a registered field, then the
// extras of Animator and AudioSource. An animation parameter that shares a registered field's name
// is therefore hidden by the field.
bool ReadComponent(Component& c, const std::string& member, Value& out, std::string& error) {
    const TypeInfo& type = c.Type();
    if (member == "enabled") {
        out = Value(c.Enabled());
        return true;
    }
    if (const FieldInfo* f = type.FindField(member)) {
        out = f->encode(type.objectOf(&c));
        return true;
    }
    // Any name left over on an Animator is taken as a parameter, so an unknown one reads as null
    // instead of failing.
    if (type.id == TypeIdOf<Animator>()) {
        out = ReadAnimatorParam(static_cast<Animator&>(c), member);
        return true;
    }
    if (type.id == TypeIdOf<AudioSource>()) return ReadAudioSource(static_cast<AudioSource&>(c), member, out, error);
    error = type.name + " has no field \"" + member + "\"";
    return false;
}

// Looks names up in the same order as ReadComponent, so a name means the same thing in both
// directions. The extras of AudioSource have no branch here and end in the "no field" error.
bool WriteComponent(Component& c, const std::string& member, const Value& value, DecodeContext& ctx,
                    std::string& error) {
    const TypeInfo& type = c.Type();
    if (member == "enabled") {
        // Only a real bool is accepted; a number such as 1 is refused.
        if (!value.IsBool()) {
            error = "enabled is true or false";
            return false;
        }
        c.SetEnabled(value.AsBool());
        return true;
    }
    if (const FieldInfo* f = type.FindField(member)) {
        if (f->readOnly) {
            error = type.name + " field \"" + member + "\" cannot be set";
            return false;
        }
        // Decodes straight into the live component. On failure the codec's message gets the
        // member's name put in front.
        if (f->Decode(type.objectOf(&c), value, ctx, error)) return true;
        error = member + ": " + error;
        return false;
    }
    if (type.id == TypeIdOf<Animator>()) {
        auto& a = static_cast<Animator&>(c);
        float number = 0;
        // The kind of the value picks the kind of the parameter: `true` sets a bool, 1 sets a
        // float.
        if (value.IsBool()) a.SetBool(member, value.AsBool());
        else if (value.IsNumber() && detail::DecodeFloat(value, number, error)) a.SetFloat(member, number);
        else if (value.IsNumber()) return error = member + ": " + error, false;
        else {
            error = "an animation parameter is a number or true/false";
            return false;
        }
        return true;
    }
    error = type.name + " has no field \"" + member + "\"";
    return false;
}

}  // namespace

bool ScriptTargets::Read(std::string_view target, Value& out, std::string& error) {
    // 7 is the length of "engine.", so "engine.timeScale" is passed on as "timeScale".
    if (IsEngineTarget(target)) return ReadEngine(target.substr(7), out, error);
    ResolvedTarget t;
    if (!Resolve(engine_, target, t, error)) return false;
    if (t.typeName == "Transform") return ReadTransform(t.object->GetTransform(), t.member, out, error);
    if (t.typeName == "GameObject") return ReadGameObject(*t.object, t.member, out, error);
    // `component` is not null here: Resolve leaves it null only for the two type names handled
    // above.
    return ReadComponent(*t.component, t.member, out, error);
}

bool ScriptTargets::Write(std::string_view target, const Value& value, std::string& error) {
    if (IsEngineTarget(target)) return WriteEngine(target.substr(7), value, error);
    ResolvedTarget t;
    if (!Resolve(engine_, target, t, error)) return false;
    // Decoding a value takes a context, and this one is tied to the running engine. Reading needs
    // none.
    LiveContext ctx(engine_);
    if (t.typeName == "Transform") return WriteTransform(t.object->GetTransform(), t.member, value, ctx, error);
    if (t.typeName == "GameObject") {
        // A wrong member and a value that is not a bool share the message below, which covers
        // both.
        if (t.member == "active" && value.IsBool()) {
            t.object->SetActive(value.AsBool());
            return true;
        }
        error = "only GameObject.active can be set, to true or false";
        return false;
    }
    return WriteComponent(*t.component, t.member, value, ctx, error);
}

// Resolves the target as a field's is, but takes the member as a method's name. Engine targets are
// not split off here.
bool ScriptTargets::Call(std::string_view target, const Value* arg, std::string& error) {
    ResolvedTarget t;
    if (!Resolve(engine_, target, t, error)) return false;
    if (!t.component) {
        error = t.typeName + " has no methods to call";
        return false;
    }
    const TypeInfo& type = t.component->Type();
    const MethodInfo* m = type.FindMethod(t.member);
    if (!m) {
        error = type.name + " has no method \"" + t.member + "\"";
        return false;
    }
    LiveContext ctx(engine_);
    // The method gets the argument as an undecoded Value, or null for none, along with the context
    // to decode it. Its error is prefixed with the type and method, as in "Type.Method: reason".
    if (!m->invoke(type.objectOf(t.component), arg, &ctx, error)) {
        error = type.name + "." + m->name + ": " + error;
        return false;
    }
    return true;
}

// The mixers' parameters are named by the mixer assets; the whole rest of the target is the
// name, spaces included ("engine.mixer.Master Volume").
bool ScriptTargets::ReadEngine(std::string_view field, Value& out, std::string& error) {
    if (field.starts_with("mixer.")) {
        // 6 is the length of "mixer.", so "mixer.Master Volume" asks for "Master Volume".
        std::string_view p = field.substr(6);
        for (AudioMixer* m : engine_.GetAssets().Mixers()) {
            float v;
            // The first mixer that knows the name answers. `v` has no initial value and is used
            // only after GetFloat returned true.
            if (m->GetFloat(p, v)) {
                out = Value(v);
                return true;
            }
        }
        error = "no mixer exposes \"" + std::string(p) + "\"";
        return false;
    }
    const FieldInfo* f = EngineFields::Type().FindField(field);
    if (!f) {
        error = "unknown engine field \"" + std::string(field) + "\"";
        return false;
    }
    // Engine fields are described by a type table like a component's, with `fields_` as the object
    // they are read from.
    out = f->encode(&fields_);
    return true;
}

// The setters' own messages ("timeScale is a number of 0 or more") name the field already.
bool ScriptTargets::WriteEngine(std::string_view field, const Value& value, std::string& error) {
    if (field.starts_with("mixer.")) {
        float number = 0;
        if (!value.IsNumber()) {
            error = "a mixer parameter is a number";
            return false;
        }
        // Decoded before a mixer is asked, so a bad number changes nothing.
        if (!detail::DecodeFloat(value, number, error)) return false;
        for (AudioMixer* m : engine_.GetAssets().Mixers()) {
            // The mixers are tried in the same order as in ReadEngine, and the first one to accept
            // the value ends the search.
            if (m->SetFloat(field.substr(6), number)) return true;
        }
        error = "no mixer exposes \"" + std::string(field.substr(6)) + "\"";
        return false;
    }
    const FieldInfo* f = EngineFields::Type().FindField(field);
    // An unknown field and a read-only one get the same message when written, whereas ReadEngine
    // reports only the unknown one.
    if (!f || f->readOnly) {
        error = "engine field \"" + std::string(field) + "\" cannot be set";
        return false;
    }
    LiveContext ctx(engine_);
    return f->Decode(&fields_, value, ctx, error);
}

}  // namespace nw
