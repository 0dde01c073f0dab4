#include "engine/automation/script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/app/engine.h"
#include "engine/core/object_access.h"
#include "platform/animation.h"
#include "platform/audio.h"

namespace nw {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The first word and the rest of the line.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
    s = Trim(s);
    size_t i = 0;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return {s.substr(0, i), Trim(s.substr(i))};
}

// Everything before the last word, and the last word.
std::pair<std::string_view, std::string_view> SplitLastWord(std::string_view s) {
    s = Trim(s);
    size_t i = s.size();
    while (i > 0 && !std::isspace(static_cast<unsigned char>(s[i - 1]))) --i;
    return {Trim(s.substr(0, i)), s.substr(i)};
}

bool ParseDouble(std::string_view s, double& out) {
    s = Trim(s);
    if (s.empty()) return false;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(out);
}

bool ParseLong(std::string_view s, long& out) {
    s = Trim(s);
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// A script value: JSON text, or else the bare words as a string ("plus", You Win!).
Value ParseScriptValue(std::string_view text) {
    text = Trim(text);
    Value v;
    std::string error;
    if (!text.empty() && ParseValue(text, v, error)) return v;
    return Value(std::string(text));
}

// Splits "TARGET.field rest..." where TARGET may contain spaces before its ':' (object names).
// For the engine's mixer parameters the name runs on: the caller splits off a trailing value.
// ~= : within 0.001, relative to the expected value once that is above 1 (so "~= -29.18" matches
// -29.1834 the way a person reading the printout means it).
bool Near(double actual, double expected) {
    return std::fabs(actual - expected) <= 0.001 * std::max(1.0, std::fabs(expected));
}

// Equality as a person reading a printout means it: numbers also match at float precision (the
// fields are floats), inside arrays too.
bool SameValue(const Value& a, const Value& b) {
    if (a.IsNumber() && b.IsNumber()) {
        double x = a.AsNumber(), y = b.AsNumber();
        return x == y || static_cast<float>(x) == static_cast<float>(y);
    }
    if (a.IsArray() && b.IsArray()) {
        if (a.AsArray().size() != b.AsArray().size()) return false;
        for (size_t i = 0; i < a.AsArray().size(); ++i) {
            if (!SameValue(a.AsArray()[i], b.AsArray()[i])) return false;
        }
        return true;
    }
    return a == b;
}

bool AllNumbers(const Value& v) {
    for (const Value& e : v.AsArray()) {
        if (!e.IsNumber()) return false;
    }
    return true;
}

std::pair<std::string_view, std::string_view> SplitTarget(std::string_view s) {
    s = Trim(s);
    size_t from = 0;
    if (!s.starts_with("engine.")) {
        size_t colon = s.find(':');
        if (colon != std::string_view::npos) from = colon;
    }
    size_t i = from;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return {s.substr(0, i), Trim(s.substr(i))};
}

// Live-world references for `set` and `call`: absolute paths and assets.
class LiveContext : public DecodeContext {
public:
    explicit LiveContext(Engine& e) : e_(e) {}
    GameObject* FindObject(std::string_view path, std::string& error) override {
        if (GameObject* o = e_.GetWorld().Find(path)) return o;
        error = "no object at path \"" + std::string(path) + "\"";
        return nullptr;
    }
    void* FindAsset(TypeId type, std::string_view name, std::string& error) override {
        if (type == TypeIdOf<Template>()) return e_.GetAssets().FindTemplate(name, error);
        if (Asset* a = e_.GetAssets().Find(type, name)) return a;
        error = "no asset named \"" + std::string(name) + "\"";
        return nullptr;
    }
    const std::vector<void*>* FindAssetCollection(TypeId type, std::string_view name) override {
        return e_.GetAssets().FindCollection(type, name);
    }
    int FindLayer(std::string_view name) override { return e_.GetAssets().LayerIndex(name); }

private:
    Engine& e_;
};

struct ComponentTarget {
    GameObject* object = nullptr;
    std::string typeName;
    Component* component = nullptr;  // null for the Transform and GameObject pseudo-targets
    std::string member;
};

bool ResolveComponentTarget(Engine& e, std::string_view target, ComponentTarget& out, std::string& error) {
    size_t colon = target.find(':');
    if (colon == std::string_view::npos) {
        error = "a target is PATH:Component.field or engine.field";
        return false;
    }
    std::string_view path = target.substr(0, colon);
    std::string_view rest = target.substr(colon + 1);
    size_t dot = rest.find('.');
    if (dot == std::string_view::npos) {
        error = "no field or method after the component";
        return false;
    }
    std::string_view type = rest.substr(0, dot);
    out.member = std::string(rest.substr(dot + 1));
    int index = 0;
    if (auto bracket = type.find('['); bracket != std::string_view::npos && type.ends_with("]")) {
        long n;
        if (!ParseLong(type.substr(bracket + 1, type.size() - bracket - 2), n) || n < 0) {
            error = "bad component index in \"" + std::string(type) + "\"";
            return false;
        }
        index = static_cast<int>(n);
        type = type.substr(0, bracket);
    }
    out.object = e.GetWorld().Find(path);
    if (!out.object) {
        error = "no object at path \"" + std::string(path) + "\"";
        return false;
    }
    out.typeName = std::string(type);
    if (type == "Transform" || type == "GameObject") return true;
    const TypeInfo* info = Types().Find(type);
    if (!info || !info->isComponent) {
        error = "unknown component type \"" + std::string(type) + "\"";
        return false;
    }
    int seen = 0;
    for (const auto& c : out.object->Components()) {
        if (c->Type().id == info->id && seen++ == index) {
            out.component = c.get();
            return true;
        }
    }
    error = "object \"" + std::string(path) + "\" has no " + std::string(type) +
            (index ? " [" + std::to_string(index) + "]" : "");
    return false;
}

Value Vec(Vec3 v) { return FieldCodec<Vec3>::Encode(v); }

bool ReadTransform(Transform& t, std::string_view f, Value& out) {
    if (f == "position") out = Vec(t.Position());
    else if (f == "localPosition") out = Vec(t.LocalPosition());
    else if (f == "rotation" || f == "eulerAngles") out = Vec(t.EulerAngles());
    else if (f == "localRotation") out = Vec(t.LocalRotation().EulerAngles());
    else if (f == "localScale") out = Vec(t.LocalScale());
    else if (f == "forward") out = Vec(t.Forward());
    else if (f == "right") out = Vec(t.Right());
    else if (f == "up") out = Vec(t.Up());
    else return false;
    return true;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out, std::ostream& err,
                           std::function<void()> runFrame)
    : engine_(engine), out_(out), err_(err), runFrame_(std::move(runFrame)) {}

bool ScriptRunner::Read(std::string_view target, Value& out, std::string& error) {
    if (target.starts_with("engine.")) {
        std::string_view f = target.substr(7);
        Clock& c = engine_.GetClock();
        if (f == "scene") out = Value(engine_.SceneName());
        else if (f == "buildIndex") out = Value(engine_.BuildIndex());
        else if (f == "time") out = Value(static_cast<float>(c.gameTime));
        else if (f == "realtime") out = Value(static_cast<float>(c.realtime));
        else if (f == "timeScale") out = Value(c.timeScale);
        else if (f == "deltaTime") out = Value(c.deltaTime);
        else if (f == "frame") out = Value(c.frameCount);
        else if (f == "objects") out = Value(engine_.GetWorld().ObjectCount());
        else if (f == "vibrations") out = Value(engine_.App().vibrations);
        else if (f == "listenerVolume") out = Value(engine_.Mix().listenerVolume);
        else if (f == "targetFrameRate") out = Value(engine_.App().targetFrameRate);
        else if (f == "quit") out = Value(engine_.QuitRequested());
        else if (f == "openedUrls") {
            Value::Array a;
            for (const auto& u : engine_.App().openedUrls) a.emplace_back(u);
            out = Value(std::move(a));
        } else if (f == "log") {
            Value::Array a;
            for (const auto& l : engine_.GetLog().Lines()) a.emplace_back(l);
            out = Value(std::move(a));
        } else if (f.starts_with("mixer.")) {
            std::string_view p = f.substr(6);
            for (AudioMixer* m : engine_.GetAssets().Mixers()) {
                float v;
                if (m->GetFloat(p, v)) {
                    out = Value(v);
                    return true;
                }
            }
            error = "no mixer exposes \"" + std::string(p) + "\"";
            return false;
        } else {
            error = "unknown engine field \"" + std::string(f) + "\"";
            return false;
        }
        return true;
    }
    ComponentTarget t;
    if (!ResolveComponentTarget(engine_, target, t, error)) return false;
    if (t.typeName == "Transform") {
        if (ReadTransform(t.object->GetTransform(), t.member, out)) return true;
        error = "Transform has no field \"" + t.member + "\"";
        return false;
    }
    if (t.typeName == "GameObject") {
        GameObject& o = *t.object;
        if (t.member == "active") out = Value(o.ActiveSelf());
        else if (t.member == "activeInHierarchy") out = Value(o.ActiveInHierarchy());
        else if (t.member == "name") out = Value(o.Name());
        else if (t.member == "tag") out = Value(o.Tag());
        else if (t.member == "layer") out = Value(o.Layer());
        else {
            error = "GameObject has no field \"" + t.member + "\"";
            return false;
        }
        return true;
    }
    const TypeInfo& type = t.component->Type();
    if (t.member == "enabled") {
        out = Value(t.component->Enabled());
        return true;
    }
    if (const FieldInfo* f = type.FindField(t.member)) {
        out = f->encode(type.objectOf(t.component));
        return true;
    }
    // An animation controller's parameters read as fields: floats, bools, and a trigger as the
    // number of times it was fired.
    if (type.id == TypeIdOf<Animator>()) {
        auto* a = static_cast<Animator*>(t.component);
        if (const Animator::Param* p = a->FindParam(t.member)) {
            if (p->kind == Animator::ParamKind::Float) out = Value(p->value);
            else if (p->kind == Animator::ParamKind::Bool) out = Value(p->value != 0);
            else out = Value(p->fired);
            return true;
        }
        out = Value();
        return true;  // a parameter never set reads as null
    }
    if (type.id == TypeIdOf<AudioSource>()) {
        auto* s = static_cast<AudioSource*>(t.component);
        if (t.member == "isPlaying") out = Value(s->IsPlaying());
        else if (t.member == "oneShots") out = Value(s->OneShotCount());
        else if (t.member == "plays") out = Value(s->PlayCount());
        else if (t.member == "lastOneShot") out = s->LastOneShot() ? Value(s->LastOneShot()->name) : Value();
        else {
            error = "AudioSource has no field \"" + t.member + "\"";
            return false;
        }
        return true;
    }
    error = type.name + " has no field \"" + t.member + "\"";
    return false;
}

bool ScriptRunner::Write(std::string_view target, const Value& value, std::string& error) {
    if (target.starts_with("engine.")) {
        std::string_view f = target.substr(7);
        if (f == "timeScale") {
            if (!value.IsNumber() || value.AsNumber() < 0) {
                error = "timeScale is a number of 0 or more";
                return false;
            }
            engine_.GetClock().timeScale = static_cast<float>(value.AsNumber());
            return true;
        }
        if (f.starts_with("mixer.")) {
            if (!value.IsNumber()) {
                error = "a mixer parameter is a number";
                return false;
            }
            for (AudioMixer* m : engine_.GetAssets().Mixers()) {
                if (m->SetFloat(f.substr(6), static_cast<float>(value.AsNumber()))) return true;
            }
            error = "no mixer exposes \"" + std::string(f.substr(6)) + "\"";
            return false;
        }
        error = "engine field \"" + std::string(f) + "\" cannot be set";
        return false;
    }
    ComponentTarget t;
    if (!ResolveComponentTarget(engine_, target, t, error)) return false;
    LiveContext ctx(engine_);
    if (t.typeName == "Transform") {
        Transform& tf = t.object->GetTransform();
        Vec3 v;
        if (!FieldCodec<Vec3>::Decode(value, v, ctx, error)) return false;
        if (t.member == "position") tf.SetPosition(v);
        else if (t.member == "localPosition") tf.SetLocalPosition(v);
        else if (t.member == "rotation" || t.member == "eulerAngles") tf.SetRotation(Quat::Euler(v));
        else if (t.member == "localRotation") tf.SetLocalRotation(Quat::Euler(v));
        else if (t.member == "localScale") tf.SetLocalScale(v);
        else {
            error = "Transform field \"" + t.member + "\" cannot be set";
            return false;
        }
        return true;
    }
    if (t.typeName == "GameObject") {
        if (t.member == "active" && value.IsBool()) {
            t.object->SetActive(value.AsBool());
            return true;
        }
        error = "only GameObject.active can be set, to true or false";
        return false;
    }
    const TypeInfo& type = t.component->Type();
    if (t.member == "enabled") {
        if (!value.IsBool()) {
            error = "enabled is true or false";
            return false;
        }
        t.component->SetEnabled(value.AsBool());
        return true;
    }
    if (const FieldInfo* f = type.FindField(t.member)) {
        if (f->decode(type.objectOf(t.component), value, ctx, error)) return true;
        error = t.member + ": " + error;
        return false;
    }
    if (type.id == TypeIdOf<Animator>()) {
        auto* a = static_cast<Animator*>(t.component);
        if (value.IsBool()) a->SetBool(t.member, value.AsBool());
        else if (value.IsNumber()) a->SetFloat(t.member, static_cast<float>(value.AsNumber()));
        else {
            error = "an animation parameter is a number or true/false";
            return false;
        }
        return true;
    }
    error = type.name + " has no field \"" + t.member + "\"";
    return false;
}

bool ScriptRunner::Call(std::string_view target, const Value* arg, std::string& error) {
    ComponentTarget t;
    if (!ResolveComponentTarget(engine_, target, t, error)) return false;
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
    if (!m->invoke(type.objectOf(t.component), arg, &ctx, error)) {
        error = type.name + "." + m->name + ": " + error;
        return false;
    }
    return true;
}

ScriptRunner::Status ScriptRunner::RunFrames(long count, std::string& message) {
    if (count < 0) {
        message = "frames must be 0 or more";
        return Status::Error;
    }
    for (long i = 0; i < count && !engine_.QuitRequested(); ++i) runFrame_();
    return Status::Ok;
}

ScriptRunner::Status ScriptRunner::Check(std::string_view rest, std::string& message) {
    static const char* kOps[] = {"==", "!=", "<=", ">=", "<", ">", "~=", "has"};
    // The operator is the first word that is one; the target before it may hold spaces.
    std::string_view s = rest;
    size_t pos = 0;
    std::string_view op, target, valueText;
    while (pos < s.size()) {
        while (pos < s.size() && std::isspace(static_cast<unsigned char>(s[pos]))) ++pos;
        size_t end = pos;
        while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
        std::string_view word = s.substr(pos, end - pos);
        for (const char* o : kOps) {
            if (word == o && pos > 0) {
                op = word;
                target = Trim(s.substr(0, pos));
                valueText = Trim(s.substr(end));
                break;
            }
        }
        if (!op.empty()) break;
        pos = end;
    }
    if (op.empty() || valueText.empty()) return message = "expect TARGET.field OP VALUE", Status::Error;
    Value actual;
    if (!Read(target, actual, message)) return Status::Error;
    Value want = ParseScriptValue(valueText);
    bool ok;
    auto numbers = [&](double& a, double& b) {
        if (!actual.IsNumber() || !want.IsNumber()) return false;
        a = actual.AsNumber();
        b = want.AsNumber();
        return true;
    };
    // A value written in the script that the operator cannot use is the script's error (2);
    // an actual value of another kind than expected is a failed expectation (1).
    double a, b;
    if (op == "==" || op == "!=") {
        ok = (op == "==") == SameValue(actual, want);
    } else if (op == "~=") {
        if (!want.IsNumber() && !(want.IsArray() && AllNumbers(want)))
            return message = "~= compares numbers or arrays of numbers", Status::Error;
        if (numbers(a, b)) {
            ok = Near(a, b);
        } else if (actual.IsArray() && want.IsArray() && actual.AsArray().size() == want.AsArray().size()) {
            ok = true;
            for (size_t i = 0; i < actual.AsArray().size(); ++i) {
                const Value& x = actual.AsArray()[i];
                const Value& y = want.AsArray()[i];
                if (!x.IsNumber() || !Near(x.AsNumber(), y.AsNumber())) ok = false;
            }
        } else {
            ok = false;
        }
    } else if (op == "has") {
        ok = false;
        std::string needle = want.IsString() ? want.AsString() : FormatValue(want);
        if (actual.IsArray()) {
            for (const Value& e : actual.AsArray()) {
                if (SameValue(e, want) || (e.IsString() && e.AsString().find(needle) != std::string::npos)) ok = true;
            }
        } else if (actual.IsString()) {
            ok = actual.AsString().find(needle) != std::string::npos;
        }
    } else {
        if (!want.IsNumber()) return message = std::string(op) + " compares numbers", Status::Error;
        ok = numbers(a, b) && (op == "<" ? a < b : op == "<=" ? a <= b : op == ">" ? a > b : a >= b);
    }
    if (!ok) {
        message = "actual value " + FormatValue(actual);
        return Status::Failed;
    }
    return Status::Ok;
}

ScriptRunner::Status ScriptRunner::RunLine(std::string_view line, std::string& message) {
    auto [cmd, rest] = SplitWord(line);
    if (cmd == "scene") {
        if (rest.empty()) return message = "scene needs a name", Status::Error;
        std::string problem;
        if (!engine_.LoadSceneNow(rest, problem)) return message = problem, Status::Error;
        return Status::Ok;
    }
    if (cmd == "seed") {
        long n;
        if (!ParseLong(rest, n)) return message = "seed needs a whole number", Status::Error;
        engine_.Reseed(static_cast<uint64_t>(n));
        return Status::Ok;
    }
    if (cmd == "step") {
        double s;
        if (!ParseDouble(rest, s) || s <= 0 || s > 1)
            return message = "step needs a number of seconds in (0, 1]", Status::Error;
        engine_.SetFrameStep(s);
        return Status::Ok;
    }
    if (cmd == "frames") {
        long n;
        if (!ParseLong(rest, n)) return message = "frames needs a whole number", Status::Error;
        return RunFrames(n, message);
    }
    if (cmd == "seconds") {
        double s;
        if (!ParseDouble(rest, s) || s < 0) return message = "seconds needs a number", Status::Error;
        if (engine_.Options().headless) {
            return RunFrames(std::lround(s / engine_.FrameStep()), message);
        }
        double until = engine_.GetClock().realtime + s;
        while (engine_.GetClock().realtime < until && !engine_.QuitRequested()) runFrame_();
        return Status::Ok;
    }
    if (cmd == "gamepad") {
        auto [what, name] = SplitWord(rest);
        if (name.empty()) return message = "gamepad connect|disconnect NAME", Status::Error;
        if (what == "connect") engine_.GetInput().ConnectGamepad(std::string(name));
        else if (what == "disconnect") engine_.GetInput().DisconnectGamepad(name);
        else return message = "gamepad connect|disconnect NAME", Status::Error;
        return Status::Ok;
    }
    if (cmd == "axis") {
        auto [name, value] = SplitLastWord(rest);
        double v;
        if (name.empty() || !ParseDouble(value, v)) return message = "axis NAME VALUE", Status::Error;
        engine_.GetInput().SetAxis(name, static_cast<float>(v));
        return Status::Ok;
    }
    if (cmd == "press" || cmd == "release") {
        if (rest.empty()) return message = std::string(cmd) + " needs a button name", Status::Error;
        engine_.GetInput().SetButton(rest, cmd == "press");
        return Status::Ok;
    }
    if (cmd == "touch") {
        auto [id, r1] = SplitWord(rest);
        auto [phase, r2] = SplitWord(r1);
        auto [x, y] = SplitWord(r2);
        long fid;
        double px, py;
        if (!ParseLong(id, fid) || !ParseDouble(x, px) || !ParseDouble(y, py))
            return message = "touch ID down|move|up X Y", Status::Error;
        TouchPhase p;
        if (phase == "down") p = TouchPhase::Began;
        else if (phase == "move") p = TouchPhase::Moved;
        else if (phase == "up") p = TouchPhase::Ended;
        else return message = "touch ID down|move|up X Y", Status::Error;
        engine_.GetInput().TouchEvent(static_cast<int>(fid), p, {static_cast<float>(px), static_cast<float>(py)});
        return Status::Ok;
    }
    if (cmd == "mouse") {
        auto [x, y] = SplitWord(rest);
        double px, py;
        if (!ParseDouble(x, px) || !ParseDouble(y, py)) return message = "mouse X Y", Status::Error;
        engine_.GetInput().SetMouse({static_cast<float>(px), static_cast<float>(py)});
        return Status::Ok;
    }
    if (cmd == "call") {
        auto [target, argText] = SplitTarget(rest);
        Value arg;
        const Value* argp = nullptr;
        if (!argText.empty()) {
            arg = ParseScriptValue(argText);
            argp = &arg;
        }
        if (!Call(target, argp, message)) return Status::Error;
        return Status::Ok;
    }
    if (cmd == "set") {
        std::string_view target, valueText;
        if (Trim(rest).starts_with("engine.mixer.")) {
            std::tie(target, valueText) = SplitLastWord(rest);
        } else {
            std::tie(target, valueText) = SplitTarget(rest);
        }
        if (valueText.empty()) return message = "set TARGET.field VALUE", Status::Error;
        if (!Write(target, ParseScriptValue(valueText), message)) return Status::Error;
        return Status::Ok;
    }
    if (cmd == "print") {
        Value v;
        if (!Read(rest, v, message)) return Status::Error;
        out_ << rest << " = " << FormatValue(v) << "\n" << std::flush;
        return Status::Ok;
    }
    if (cmd == "expect") return Check(rest, message);
    if (cmd == "until") {
        // until TARGET.field OP VALUE [within SECONDS]: run frames until the check holds.
        std::string_view check = rest;
        double limit = 60;
        if (auto w = rest.rfind(" within "); w != std::string_view::npos) {
            if (!ParseDouble(rest.substr(w + 8), limit) || limit < 0)
                return message = "until ... within SECONDS", Status::Error;
            check = Trim(rest.substr(0, w));
        }
        // "A near B [METRES]": the two objects within that distance across the ground (1.5 m).
        std::string_view nearA, nearB;
        double nearDistance = 1.5;
        if (auto n = check.find(" near "); n != std::string_view::npos) {
            nearA = Trim(check.substr(0, n));
            nearB = Trim(check.substr(n + 6));
            auto [path, last] = SplitLastWord(nearB);
            double dist;
            // A trailing number is the distance only when the whole text names no object
            // ("Waypoints/Leave 1" is a path).
            if (!path.empty() && ParseDouble(last, dist) && !engine_.GetWorld().Find(nearB)) {
                nearB = path;
                nearDistance = dist;
            }
        }
        auto near = [&](std::string& why) {
            GameObject* a = engine_.GetWorld().Find(nearA);
            GameObject* b = engine_.GetWorld().Find(nearB);
            if (!a || !b) {
                why = "until ... near: no object at one of the paths";
                return Status::Error;
            }
            Vec3 d = a->GetTransform().Position() - b->GetTransform().Position();
            d.y = 0;
            why = "still " + FormatNumber(d.Length()) + " m apart";
            return d.Length() <= nearDistance ? Status::Ok : Status::Failed;
        };
        double until = engine_.GetClock().realtime + limit;
        for (;;) {
            Status s = nearA.empty() ? Check(check, message) : near(message);
            if (s != Status::Failed) return s;
            if (engine_.GetClock().realtime >= until - 1e-9 || engine_.QuitRequested()) {
                message += " after " + FormatNumber(limit) + " s";
                return Status::Failed;
            }
            runFrame_();
        }
    }
    if (cmd == "face") {
        // face PATH at PATH: turn an object about the vertical so that it looks at another.
        auto at = rest.find(" at ");
        if (at == std::string_view::npos) return message = "face PATH at PATH", Status::Error;
        GameObject* who = engine_.GetWorld().Find(Trim(rest.substr(0, at)));
        GameObject* what = engine_.GetWorld().Find(Trim(rest.substr(at + 4)));
        if (!who || !what) return message = "face: no object at one of the paths", Status::Error;
        Vec3 d = what->GetTransform().Position() - who->GetTransform().Position();
        d.y = 0;
        if (d.SqrLength() > 1e-8f) who->GetTransform().SetRotation(Quat::LookRotation(d));
        return Status::Ok;
    }
    if (cmd == "prefs") {
        auto [what, r1] = SplitWord(rest);
        auto [kind, r2] = SplitWord(r1);
        auto [key, valueText] = SplitWord(r2);
        double v;
        if ((what != "set" && what != "print") || (kind != "int" && kind != "float") || key.empty() ||
            !ParseDouble(valueText, v)) {
            return message = "prefs set|print int|float KEY VALUE", Status::Error;
        }
        PrefStore& p = engine_.GetPrefs();
        if (kind == "int" && (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0))
            return message = "an int preference is a whole number", Status::Error;
        if (what == "set") {
            if (kind == "int") p.SetInt(key, static_cast<int>(v));
            else p.SetFloat(key, static_cast<float>(v));
        } else {
            Value r = kind == "int" ? Value(p.GetInt(key, static_cast<int>(v)))
                                    : Value(p.GetFloat(key, static_cast<float>(v)));
            out_ << key << " = " << FormatValue(r) << "\n" << std::flush;
        }
        return Status::Ok;
    }
    message = "unknown command \"" + std::string(cmd) + "\"";
    return Status::Error;
}

int ScriptRunner::RunText(std::string_view text, std::string_view name) {
    size_t lineNo = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        ++lineNo;
        start = end + 1;
        std::string_view line = raw;
        // '#' starts a comment, unless it sits inside a quoted string. Inside one a backslash
        // escapes the next character, so "C:\\" ends at its last quote.
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            if (quoted && line[i] == '\\') {
                ++i;
                continue;
            }
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line = line.substr(0, i);
                break;
            }
        }
        line = Trim(line);
        if (line.empty()) {
            if (end == text.size()) break;
            continue;
        }
        std::string message;
        Status s = RunLine(line, message);
        std::string where = std::string(name) + ":" + std::to_string(lineNo) + ": ";
        if (s == Status::Failed) {
            err_ << where << "expect failed: " << line << "\n" << where << message << "\n" << std::flush;
            return 1;
        }
        if (s == Status::Error) {
            err_ << where << "script error: " << line << "\n" << where << message << "\n" << std::flush;
            return 2;
        }
        if (end == text.size()) break;
    }
    return 0;
}

int ScriptRunner::RunFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err_ << path << ": script cannot be read\n";
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return RunText(ss.str(), path);
}

}  // namespace nw
