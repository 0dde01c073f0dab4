// Field codecs: how one field's C++ type is read from and written to a Value, the form scene
// files, scripts and printouts share. A field's C++ type picks its codec: numbers, bools,
// strings, vectors, colours, enums with EnumNames, Ref<> to objects and components, assets by
// name, and arrays of any of these. Included by platform/reflect.h, which registers fields.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene.h"
#include "platform/value.h"

namespace nw {

// What decoding a reference needs from the loader or the script runner.
class DecodeContext {
public:
    virtual ~DecodeContext() = default;
    // An object by path; nullptr with `error` set when there is none.
    virtual GameObject* FindObject(std::string_view path, std::string& error) = 0;
    // A component by "path:Type", or by "path" alone when `type` names the wanted type.
    // `type` nullptr means any component, and then ":Type" is required. Resolved through
    // FindObject, so every context reads references the same way.
    Component* FindComponent(std::string_view ref, TypeId type, std::string& error);
    // A named asset of the given type (materials, clips, mixer groups, data assets, templates).
    virtual void* FindAsset(TypeId type, std::string_view name, std::string& error) = 0;
    // The assets of a named collection in order (a data file listing assets of one type), or
    // nullptr when no such collection exists.
    virtual const std::vector<void*>* FindAssetCollection(TypeId type, std::string_view name) = 0;
    // A layer index by name, or -1.
    virtual int FindLayer(std::string_view name) = 0;
};

template <class T>
struct FieldCodec;  // specialised below for every supported field type

// An enum is usable as a field once it names its values in order from 0:
//   template <> struct EnumNames<Mode> { static constexpr std::array names{"a", "b"}; };
template <class E>
struct EnumNames;

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
// `T`, named in a way that depends on `U`.
template <class T, class U>
using DependentOn = std::conditional_t<sizeof(U) != 0, T, T>;

// Fields whose value is made of numbers only, so a range can bound every one of them.
template <class T>
struct HoldsNumbers
    : std::bool_constant<std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, Vec2> ||
                         std::is_same_v<T, Vec3> || std::is_same_v<T, Color>> {};
template <class T>
struct HoldsNumbers<std::vector<T>> : HoldsNumbers<T> {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// A finite number; a float also within a float's range and not so small that it would read as 0.
bool DecodeNumber(const Value& v, double& out, std::string& error);
bool DecodeFloat(const Value& v, float& out, std::string& error);
std::string TypeNameOf(TypeId id);  // registered name, for messages
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static std::string Name() { return "bool"; }
    static bool Decode(const Value& v, bool& out, DecodeContext&, std::string& error) {
        if (!v.IsBool()) {
            error = std::string("expected true or false, got a ") + v.KindName();
            return false;
        }
        out = v.AsBool();
        return true;
    }
    static Value Encode(const bool& v) { return Value(v); }
};

template <>
struct FieldCodec<int> {
    static std::string Name() { return "int"; }
    static bool Decode(const Value& v, int& out, DecodeContext&, std::string& error) {
        double d;
        if (!detail::DecodeNumber(v, d, error)) return false;
        if (d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max()) {
            error = "expected a whole number that fits 32 bits, got " + FormatNumber(d);
            return false;
        }
        out = static_cast<int>(d);
        return true;
    }
    static Value Encode(const int& v) { return Value(v); }
};

template <>
struct FieldCodec<float> {
    static std::string Name() { return "float"; }
    static bool Decode(const Value& v, float& out, DecodeContext&, std::string& error) {
        return detail::DecodeFloat(v, out, error);
    }
    static Value Encode(const float& v) { return Value(v); }
};

template <>
struct FieldCodec<std::string> {
    static std::string Name() { return "string"; }
    static bool Decode(const Value& v, std::string& out, DecodeContext&, std::string& error) {
        if (!v.IsString()) {
            error = std::string("expected a string, got a ") + v.KindName();
            return false;
        }
        out = v.AsString();
        return true;
    }
    static Value Encode(const std::string& v) { return Value(v); }
};

namespace detail {
// [x, y, ...] with exactly N numbers.
template <size_t N>
bool DecodeFloats(const Value& v, std::array<float, N>& out, std::string& error) {
    if (!v.IsArray() || v.AsArray().size() != N) {
        error = "expected an array of " + std::to_string(N) + " numbers";
        return false;
    }
    for (size_t i = 0; i < N; ++i) {
        if (!DecodeFloat(v.AsArray()[i], out[i], error)) return false;
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static std::string Name() { return "vector2"; }
    static bool Decode(const Value& v, Vec2& out, DecodeContext&, std::string& error) {
        std::array<float, 2> a;
        if (!detail::DecodeFloats(v, a, error)) return false;
        out = {a[0], a[1]};
        return true;
    }
    static Value Encode(const Vec2& v) { return Value(Value::Array{Value(v.x), Value(v.y)}); }
};

template <>
struct FieldCodec<Vec3> {
    static std::string Name() { return "vector"; }
    static bool Decode(const Value& v, Vec3& out, DecodeContext&, std::string& error) {
        std::array<float, 3> a;
        if (!detail::DecodeFloats(v, a, error)) return false;
        out = {a[0], a[1], a[2]};
        return true;
    }
    static Value Encode(const Vec3& v) {
        return Value(Value::Array{Value(v.x), Value(v.y), Value(v.z)});
    }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<Quat> {
    static std::string Name() { return "rotation"; }
    static bool Decode(const Value& v, Quat& out, DecodeContext&, std::string& error) {
        std::array<float, 3> a;
        if (!detail::DecodeFloats(v, a, error)) return false;
        out = Quat::Euler(a[0], a[1], a[2]);
        return true;
    }
    static Value Encode(const Quat& q) { return FieldCodec<Vec3>::Encode(q.EulerAngles()); }
};

// Colours are [r, g, b, a]; [r, g, b] means alpha 1.
template <>
struct FieldCodec<Color> {
    static std::string Name() { return "colour"; }
    static bool Decode(const Value& v, Color& out, DecodeContext&, std::string& error) {
        if (v.IsArray() && v.AsArray().size() == 3) {
            std::array<float, 3> a;
            if (!detail::DecodeFloats(v, a, error)) return false;
            out = {a[0], a[1], a[2], 1};
            return true;
        }
        std::array<float, 4> a;
        if (!detail::DecodeFloats(v, a, error)) {
            error = "expected a colour [r, g, b] or [r, g, b, a]";
            return false;
        }
        out = {a[0], a[1], a[2], a[3]};
        return true;
    }
    static Value Encode(const Color& c) {
        return Value(Value::Array{Value(c.r), Value(c.g), Value(c.b), Value(c.a)});
    }
};

// Enums: by name ("plus") or by number (0).
template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static std::string Name() {
        std::string n = "one of";
        for (auto* s : EnumNames<E>::names) n += std::string(" ") + s;
        return n;
    }
    static bool Decode(const Value& v, E& out, DecodeContext&, std::string& error) {
        const auto& names = EnumNames<E>::names;
        if (v.IsString()) {
            for (size_t i = 0; i < names.size(); ++i) {
                if (v.AsString() == names[i]) {
                    out = static_cast<E>(i);
                    return true;
                }
            }
            error = "\"" + v.AsString() + "\" is not " + Name();
            return false;
        }
        double d;
        if (!detail::DecodeNumber(v, d, error)) {
            error = "expected " + Name();
            return false;
        }
        if (d != std::floor(d) || d < 0 || d >= static_cast<double>(names.size())) {
            error = FormatNumber(d) + " is not " + Name();
            return false;
        }
        out = static_cast<E>(static_cast<int>(d));
        return true;
    }
    static Value Encode(const E& e) {
        auto i = static_cast<size_t>(e);
        const auto& names = EnumNames<E>::names;
        if (i < names.size()) return Value(names[i]);
        return Value(static_cast<int>(e));
    }
};

// References to objects ("Player/Camera"), transforms (the same) and components
// ("Player/Camera:MouseLook", or "Player/Camera" when the field's type says which).
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string Name() {
        if constexpr (std::is_same_v<T, GameObject>) return "object";
        else if constexpr (std::is_same_v<T, Transform>) return "transform";
        else if constexpr (std::is_same_v<T, Component>) return "component";
        else return detail::TypeNameOf(TypeIdOf<T>());
    }
    static bool Decode(const Value& v, Ref<T>& out, DecodeContext& ctx, std::string& error) {
        if (v.IsNull()) {
            out.Reset();
            return true;
        }
        if (!v.IsString()) {
            error = "expected a path or null, got a " + std::string(v.KindName());
            return false;
        }
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
            GameObject* obj = ctx.FindObject(v.AsString(), error);
            if (!obj) return false;
            if constexpr (std::is_same_v<T, GameObject>) out = Ref<T>(obj);
            else out = Ref<T>(&obj->GetTransform());
        } else {
            TypeId want = std::is_same_v<T, Component> ? nullptr : TypeIdOf<T>();
            Component* c = ctx.FindComponent(v.AsString(), want, error);
            if (!c) return false;
            out = Ref<T>::FromHandle(c->GetHandle());
        }
        return true;
    }
    static Value Encode(const Ref<T>& r) {
        T* t = r.Get();
        if (!t) return Value();
        if constexpr (std::is_same_v<T, GameObject>) return Value(t->Path());
        else if constexpr (std::is_same_v<T, Transform>) return Value(t->GetGameObject().Path());
        else return Value(t->GetGameObject().Path() + ":" + t->Type().name);
    }
};

// Assets (materials, clips, mixer groups, data assets, templates) by name. They live as long as
// the engine, so a plain pointer never dangles.
template <class T>
    requires std::is_base_of_v<Asset, T>
struct FieldCodec<T*> {
    static std::string Name() {
        if constexpr (std::is_same_v<T, Template>) return "template";
        else return detail::TypeNameOf(TypeIdOf<T>());
    }
    static bool Decode(const Value& v, T*& out, DecodeContext& ctx, std::string& error) {
        if (v.IsNull()) {
            out = nullptr;
            return true;
        }
        if (!v.IsString()) {
            error = "expected the name of a " + Name() + " or null";
            return false;
        }
        void* a = ctx.FindAsset(TypeIdOf<T>(), v.AsString(), error);
        if (!a) return false;
        out = static_cast<T*>(a);
        return true;
    }
    static Value Encode(T* const& a) { return a ? Value(a->name) : Value(); }
};

// Arrays: [a, b, c]. An array of assets may also name a collection, e.g. "zovozevadu_levels".
template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Name() { return "array of " + FieldCodec<T>::Name(); }
    static bool Decode(const Value& v, std::vector<T>& out, DecodeContext& ctx,
                       std::string& error) {
        if constexpr (std::is_pointer_v<T>) {
            using A = std::remove_pointer_t<T>;
            if (v.IsString()) {
                const std::vector<void*>* c = ctx.FindAssetCollection(TypeIdOf<A>(), v.AsString());
                if (!c) {
                    error = "no collection of " + FieldCodec<T>::Name() + " named \"" +
                            v.AsString() + "\"";
                    return false;
                }
                out.clear();
                for (void* p : *c) out.push_back(static_cast<T>(p));
                return true;
            }
        }
        if (!v.IsArray()) {
            error = std::string("expected an array, got a ") + v.KindName();
            return false;
        }
        std::vector<T> result(v.AsArray().size());
        for (size_t i = 0; i < result.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                if (!FieldCodec<bool>::Decode(v.AsArray()[i], b, ctx, error)) {
                    error = "entry " + std::to_string(i) + ": " + error;
                    return false;
                }
                result[i] = b;
            } else if (!FieldCodec<T>::Decode(v.AsArray()[i], result[i], ctx, error)) {
                error = "entry " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        out = std::move(result);
        return true;
    }
    static Value Encode(const std::vector<T>& vec) {
        Value::Array a;
        a.reserve(vec.size());
        for (const auto& e : vec) {
            if constexpr (std::is_same_v<T, bool>) a.emplace_back(static_cast<bool>(e));
            else a.push_back(FieldCodec<T>::Encode(e));
        }
        return Value(std::move(a));
    }
};

}  // namespace nw
