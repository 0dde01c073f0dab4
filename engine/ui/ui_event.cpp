// UI event wiring (platform/ui_event.h): "path:Type.Method [argument]" decoded and checked when
// the scene loads, run through the registered methods.
#include "platform/ui_event.h"

#include "engine/core/core.h"
#include "platform/reflect.h"

namespace nw {

namespace {

// References in arguments are resolved when the call runs, from the roots of the running world
// (the scene's own paths), as a script's `call` resolves them.
class RunningContext : public DecodeContext {
public:
    explicit RunningContext(Core& core) : core_(core) {}
    GameObject* FindObject(std::string_view path, std::string& error) override {
        if (GameObject* o = core_.GetWorld().Find(path)) return o;
        error = "no object at path \"" + std::string(path) + "\"";
        return nullptr;
    }
    void* FindAsset(TypeId type, std::string_view name, std::string& error) override {
        // Templates have their own lookup, which is handed `error` to fill in; for the other types
        // the message is written below.
        if (type == TypeIdOf<Template>()) return core_.GetAssets().FindTemplate(name, error);
        if (Asset* a = core_.GetAssets().Find(type, name)) return a;
        error = "no asset named \"" + std::string(name) + "\"";
        return nullptr;
    }
    const std::vector<void*>* FindAssetCollection(TypeId type, std::string_view name) override {
        return core_.GetAssets().FindCollection(type, name);
    }
    int FindLayer(std::string_view name) override { return core_.GetAssets().LayerIndex(name); }

private:
    Core& core_;
};

bool IsNameChar(char c) {
    // Plain ASCII only, so a byte of a multi-byte UTF-8 character ends a name, and SplitEntry then
    // rejects the entry.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "path:Type.Method rest": the path may hold spaces and dots (names cannot hold ':'); the type and
// the method are names; the argument is everything after the one space that follows the method.
bool SplitEntry(std::string_view text, std::string_view& component, std::string_view& method,
                std::string_view& argument, std::string& error) {
    const size_t colon = text.find(':');
    // The search for the dot starts at the colon, so dots in the path don't count. "HUD/Bar
    // 1.5:Slider.SetValue 0.5" gives the component "HUD/Bar 1.5:Slider", the method "SetValue" and
    // the argument "0.5".
    const size_t dot = colon == std::string_view::npos ? colon : text.find('.', colon);
    if (colon == std::string_view::npos || dot == std::string_view::npos || colon == 0) {
        error = "expected \"path:Type.Method\" with an optional argument after a space";
        return false;
    }
    size_t end = dot + 1;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    // Refuses an empty method name, and a name followed by anything but a space, such as
    // "Set-Value".
    if (end == dot + 1 || (end < text.size() && text[end] != ' ')) {
        error = "expected a method name after \"" + std::string(text.substr(0, dot + 1)) + "\"";
        return false;
    }
    component = text.substr(0, dot);
    method = text.substr(dot + 1, end - dot - 1);
    // Only one space is removed, so further ones belong to the argument. A single trailing space
    // gives an empty argument, which DecodeCall treats as none.
    argument = end < text.size() ? text.substr(end + 1) : std::string_view();
    return true;
}

// The argument's text as a value: JSON (a number, true, [1, 2], "quoted"), or else the bare words
// as a string; a method that takes a string takes the words as written.
Value ArgumentValue(std::string_view text, const MethodInfo& m) {
    Value v;
    std::string ignored;
    // For a string method, 12 parses as a number and is therefore kept as the text "12", while a
    // quoted "12" parses as a string and loses its quotes. Text that doesn't parse becomes a
    // string for any method, and checkArgument decides whether that will do.
    if (ParseValue(text, v, ignored) && (m.argType != "string" || v.IsString())) return v;
    return Value(std::string(text));
}

bool DecodeCall(std::string_view text, UiEvent::Call& call, bool withValue, DecodeContext& ctx,
                std::string& error) {
    std::string_view componentRef, methodName, argText;
    if (!SplitEntry(text, componentRef, methodName, argText, error)) return false;
    Component* c = ctx.FindComponent(componentRef, nullptr, error);
    if (!c) return false;
    const TypeInfo& type = c->Type();
    const MethodInfo* m = type.FindMethod(methodName);
    if (!m) {
        error = type.name + " has no method \"" + std::string(methodName) + "\"";
        return false;
    }
    // The component is kept as a handle and resolved again at each use, so a call can outlive its
    // target. The method is a plain pointer into the type's registration, which has to stay in
    // place.
    call.target = c->GetHandle();
    call.method = m;
    call.hasArgument = !argText.empty();
    if (!call.hasArgument) {
        // A method without `checkArgument` takes no argument. One that takes a float may go
        // without a written argument if the event supplies a value, which Run then passes in.
        if (!m->checkArgument || (withValue && m->argType == "float")) return true;
        error = type.name + "." + m->name + " needs an argument of type " + m->argType;
        return false;
    }
    if (!m->checkArgument) {
        error = type.name + "." + m->name + " takes no argument";
        return false;
    }
    call.argument = ArgumentValue(argText, *m);
    if (!m->checkArgument(call.argument, ctx, error)) {
        // Each level puts its own context in front of the message from below, so the final text
        // reads like "entry 2: Slider.SetValue(float): ..." with the cause last.
        error = type.name + "." + m->name + "(" + m->argType + "): " + error;
        return false;
    }
    return true;
}

}  // namespace

bool detail::DecodeUiEvent(const Value& v, UiEvent& out, bool withValue, DecodeContext& ctx, std::string& error) {
    if (!v.IsArray()) {
        error = "expected an array of \"path:Type.Method [argument]\" strings";
        return false;
    }
    // Decoded into a local first: if any entry fails, `out` keeps the calls it had. An empty array
    // succeeds and clears them.
    UiEvent result;
    result.calls.resize(v.AsArray().size());
    for (size_t i = 0; i < result.calls.size(); ++i) {
        const Value& entry = v.AsArray()[i];
        if (!entry.IsString()) {
            error = "entry " + std::to_string(i) + ": expected a string \"path:Type.Method [argument]\"";
            return false;
        }
        if (!DecodeCall(entry.AsString(), result.calls[i], withValue, ctx, error)) {
            error = "entry " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    out.calls = std::move(result.calls);
    return true;
}

Value detail::EncodeUiEvent(const UiEvent& e) {
    Value::Array a;
    for (const UiEvent::Call& call : e.calls) {
        auto* c = static_cast<Component*>(detail::Resolve(call.target, nullptr));
        // Calls whose component is gone are left out, so the array can be shorter than `calls`.
        if (!c || !call.method) continue;
        std::string s = c->GetGameObject().Path() + ":" + c->Type().name + "." + call.method->name;
        if (call.hasArgument) {
            // Strings are written bare, as ArgumentValue accepts them; other values go out in
            // their formatted form.
            s += " " + (call.argument.IsString() ? call.argument.AsString() : FormatValue(call.argument));
        }
        a.emplace_back(std::move(s));
    }
    return Value(std::move(a));
}

// `value` is what the event itself carries, or null if it carries nothing. Calls run in the order
// they were listed.
void UiEvent::Run(const float* value) const {
    if (calls.empty()) return;
    Core& core = Core::Current();
    RunningContext ctx(core);
    for (const Call& call : calls) {
        auto* c = static_cast<Component*>(detail::Resolve(call.target, nullptr));
        if (!c || !call.method) continue;  // its object is gone
        const MethodInfo& m = *call.method;
        Value passed;
        const Value* arg = nullptr;
        // A written argument wins over the event's value: "SetValue 0.5" passes 0.5 whatever
        // `value` holds. Where neither applies, `arg` stays null.
        if (call.hasArgument) {
            arg = &call.argument;
        } else if (value && m.argType == "float") {
            // `passed` is declared outside this branch because `arg` points at it until invoke
            // returns.
            passed = Value(*value);
            arg = &passed;
        }
        std::string error;
        // A call that reports failure is logged with its path and method, and the loop goes on to
        // the next one.
        if (!m.invoke(c->Type().objectOf(c), arg, &ctx, error)) {
            core.GetLog().Write(Log::Level::Error, "UI event: " + c->GetGameObject().Path() + ":" + c->Type().name +
                                                       "." + m.name + ": " + error);
        }
    }
}

}  // namespace nw
