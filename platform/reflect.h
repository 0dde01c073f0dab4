// Field and method registration: how scene files set a component's fields by name, how scripts
// read them, and how schedules, UI events and animation events call methods by name.
//
// Each component type has a static `Reflect(TypeBuilder<T>&)` next to its class that lists its
// fields in declaration order and its public methods:
//
//   void LoadingGame::Reflect(TypeBuilder<LoadingGame>& t) {
//       NW_FIELD(t, fadeScreen, Required("needs the fade screen object"));
//       NW_FIELD(t, scene, FieldAccess::Runtime);
//       NW_FIELD(t, seconds, Range(0, 600));
//       NW_METHOD(t, Loading);
//   }
//
// The macros name each member once: the registered name is the member's own, so a scene key
// can never drift from the field it sets. A field the component cannot do without says so once,
// with Required: `--check` and the component's run-time guard (Component::Require) both read it.
// A count, size or spacing the code builds on says what it can hold once, with Range (and an
// array with MaxEntries): every value given by a scene, an asset file or a script is checked
// against it before the field takes it, so the loader refuses a scene that breaks it and
// `--check` reports it, each naming file, object, component and field.
//
// A field's C++ type picks its codec (platform/field_codecs.h): numbers, bools, strings,
// vectors, colours, enums with EnumNames, Ref<> to objects and components, assets by name, and
// arrays of any of these.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/field_codecs.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace nw {

// Scene: authored in scene files. Runtime: the component's own state; scene files may not set it,
// scripts may read and set it.
enum class FieldAccess { Scene, Runtime };

// A field option: the field must be set (a reference or asset) or hold an entry (an array).
// `nightwood --check` reports a scene that leaves it unset, with `problem` ("needs the camera to
// zoom"; left out, "must be set" or "must hold at least one entry"), and Component::Require gives
// the component's guard at run time the same words.
struct Required {
    constexpr Required() = default;
    constexpr explicit Required(std::string_view why) : problem(why) {}
    std::string_view problem;
};

// A field option: every number the field holds (the number itself, each part of a vector or
// colour, each entry of an array) lies between `min` and `max`, both included.
struct Range {
    constexpr Range(double lowest, double highest) : min(lowest), max(highest) {}
    double min;
    double max;
};

// A field option for an array: it holds at most `count` entries.
struct MaxEntries {
    constexpr explicit MaxEntries(int most) : count(most) {}
    int count;
};

struct FieldInfo {
    std::string name;
    MemberId id;
    FieldAccess access = FieldAccess::Scene;
    std::string requiredProblem;  // what an unset required field is told, else empty
    bool (*isSet)(const void* object) = nullptr;  // required fields only
    bool hasRange = false;
    Range range{0, 0};
    int maxEntries = -1;  // -1: any number
    // "float", "array of Material", ...: asked when needed, since a field's type may register
    // after the component that holds it.
    std::string (*typeName)() = nullptr;
    // Sets the field from `v`, or refuses it (the range and the entry count first) with `error`
    // and leaves it as it was. Every reader (scenes, assets, scripts) goes through here.
    bool Decode(void* object, const Value& v, DecodeContext& ctx, std::string& error) const;
    // "0 to 20000", "at most 64 entries": the limits as the type listing shows them; empty without.
    std::string LimitsText() const;
    // The codec alone, past the limits: only Decode calls it.
    bool (*decodeUnchecked)(void* object, const Value& v, DecodeContext& ctx, std::string& error) = nullptr;
    Value (*encode)(const void* object) = nullptr;
    int (*count)(const void* object) = nullptr;  // element count of array fields, else -1
    bool readOnly = false;  // a property without a setter: `decode` always refuses
};

struct MethodInfo {
    std::string name;
    MemberId id;
    void (*run)(Component&) = nullptr;  // a component's method without argument, as scheduled calls run it
    std::string argType;  // empty for a method without argument
    std::string (*argTypeName)() = nullptr;
    bool (*invoke)(void* object, const Value* arg, DecodeContext* ctx, std::string& error) = nullptr;
    // Decodes an argument as `invoke` would, without calling (methods with an argument only): how a
    // scene's UI event wiring is checked when the scene loads.
    bool (*checkArgument)(const Value& arg, DecodeContext& ctx, std::string& error) = nullptr;
};

// An authoring rule beyond Required that `nightwood --check` reports: a range, or a count such
// as "must hold 41 cards".
struct RuleInfo {
    std::string field;
    std::string problem;
    std::function<bool(const void* object)> holds;
};

struct TypeInfo {
    std::string name;
    TypeId id = nullptr;
    bool isComponent = false;
    bool isPlatform = false;  // engine-provided (AudioSource, Transform, ...)
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    Component* (*create)() = nullptr;     // components
    Asset* (*createAsset)() = nullptr;    // data assets
    void* (*objectOf)(Component*) = nullptr;  // the most-derived object, for field access
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<RuleInfo> rules;

    const FieldInfo* FindField(std::string_view n) const;
    const FieldInfo* FindField(MemberId member) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    const MethodInfo* FindMethod(MemberId member) const;
    int FieldIndex(std::string_view n) const;
};

template <class T>
class TypeBuilder {
public:
    using Type = T;
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Options: FieldAccess::Runtime, Required(...), Range(min, max), MaxEntries(n).
    template <auto Member, class... Options>
    TypeBuilder& Field(std::string_view name, Options... options);
    template <auto Method>
    TypeBuilder& Method(std::string_view name);
    // A field read and written through functions instead of a member: `Getter(const T&)` gives
    // the value, whose type picks the codec; `Setter(T&, const V&, std::string& error)` stores
    // one or refuses it with a message. Without a setter the field is read-only. Properties are
    // the type's run-time state, never set by scene files.
    template <auto Getter, auto Setter = nullptr>
    TypeBuilder& Property(std::string_view name);
    // A rule on the field just named; `holds` gets the object.
    TypeBuilder& Rule(std::string_view field, std::string_view problem, bool (*holds)(const T&));

private:
    TypeInfo& info_;
};

// Registers `member` of the builder's type under its own name; further arguments (the access,
// Required, Range, MaxEntries) pass through. Works in templates too, where the builder's type depends on a parameter.
#define NW_FIELD(builder, member, ...)                                                              \
    (builder).template Field<&std::remove_reference_t<decltype(builder)>::Type::member>(            \
        #member __VA_OPT__(, ) __VA_ARGS__)
#define NW_METHOD(builder, method) \
    (builder).template Method<&std::remove_reference_t<decltype(builder)>::Type::method>(#method)

// The table of registered types. Game code registers its components once at start-up.
class TypeRegistry {
public:
    template <class T>
    void RegisterComponent(std::string_view name, bool isPlatform = false);
    template <class T>
    void RegisterAsset(std::string_view name, bool isPlatform = false);
    // A type with fields that is neither a component nor an asset, such as the engine's own
    // state as scripts see it: found like the others, never made by scene files.
    template <class T>
    void RegisterObject(std::string_view name);
    // A type that scenes name but that has no fields of its own (templates).
    void RegisterOpaque(std::string_view name, TypeId id) { Add(name, id).isPlatform = true; }
    const TypeInfo* Find(std::string_view name) const;
    // A string literal would otherwise pick the TypeId overload.
    const TypeInfo* Find(const char* name) const { return Find(std::string_view(name)); }
    const TypeInfo* Find(TypeId id) const;
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

private:
    TypeInfo& Add(std::string_view name, TypeId id);
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

// The registry the running engine uses.
TypeRegistry& Types();

// ---------------------------------------------------------------------------------------------
// TypeBuilder and registry templates

template <class T>
template <auto Member, class... Options>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string_view name, Options... options) {
    using F = typename detail::MemberTraits<Member>::FieldType;
    FieldInfo f;
    f.name = std::string(name);
    f.id = MemberIdOf<Member>();
    [[maybe_unused]] auto apply = [&f](auto option) {
        using Option = decltype(option);
        // The field's type as seen from each option's branch, so that a branch not taken is not
        // checked (clang checks what does not depend on the option at once).
        using Field = detail::DependentOn<F, Option>;
        if constexpr (std::is_same_v<Option, FieldAccess>) {
            f.access = option;
        } else if constexpr (std::is_same_v<Option, Range>) {
            static_assert(detail::HoldsNumbers<Field>::value, "Range goes on a field of numbers, vectors or colours");
            f.hasRange = true;
            f.range = option;
        } else if constexpr (std::is_same_v<Option, MaxEntries>) {
            static_assert(detail::IsVector<Field>::value, "MaxEntries goes on an array field");
            f.maxEntries = option.count;
        } else {
            static_assert(std::is_same_v<Option, Required>, "a field option is a FieldAccess, Required, Range or MaxEntries");
            using Kind = detail::RequiredField<Field>;  // a compile error for a field that cannot be unset
            f.requiredProblem = std::string(option.problem.empty() ? Kind::kUnset : option.problem);
            f.isSet = [](const void* o) { return Kind::Value(static_cast<const T*>(o)->*Member) != nullptr; };
        }
    };
    (apply(options), ...);
    if (f.isSet && f.access == FieldAccess::Runtime) {
        // The game fills run-time fields itself; no scene could be blamed for one left unset.
        throw std::logic_error("field \"" + f.name + "\" is set at run time and cannot be required");
    }
    if (f.hasRange && !(f.range.min <= f.range.max)) {
        throw std::logic_error("field \"" + f.name + "\" has an empty range");
    }
    f.typeName = &FieldCodec<F>::Name;
    f.decodeUnchecked = [](void* o, const Value& v, DecodeContext& ctx, std::string& err) {
        return FieldCodec<F>::Decode(v, static_cast<T*>(o)->*Member, ctx, err);
    };
    f.encode = [](const void* o) { return FieldCodec<F>::Encode(static_cast<const T*>(o)->*Member); };
    f.count = [](const void* o) -> int {
        if constexpr (detail::IsVector<F>::value) {
            return static_cast<int>((static_cast<const T*>(o)->*Member).size());
        } else {
            (void)o;
            return -1;
        }
    };
    info_.fields.push_back(std::move(f));
    return *this;
}

template <class T>
template <auto M>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string_view name) {
    using A = typename detail::MethodTraits<M>::Arg;
    MethodInfo m;
    m.name = std::string(name);
    m.id = MemberIdOf<M>();
    if constexpr (!std::is_void_v<A>) {
        m.argType = FieldCodec<A>::Name();
        m.argTypeName = &FieldCodec<A>::Name;
        m.checkArgument = [](const Value& arg, DecodeContext& ctx, std::string& err) {
            A a{};
            return FieldCodec<A>::Decode(arg, a, ctx, err);
        };
    } else if constexpr (std::is_base_of_v<Component, T>) {
        m.run = [](Component& c) { (static_cast<T&>(c).*M)(); };
    }
    m.invoke = [](void* o, const Value* arg, DecodeContext* ctx, std::string& err) -> bool {
        T* self = static_cast<T*>(o);
        if constexpr (std::is_void_v<A>) {
            if (arg && !arg->IsNull()) {
                err = "takes no argument";
                return false;
            }
            (self->*M)();
        } else {
            if (!arg || !ctx) {
                err = "needs an argument of type " + FieldCodec<A>::Name();
                return false;
            }
            A a{};
            if (!FieldCodec<A>::Decode(*arg, a, *ctx, err)) return false;
            (self->*M)(a);
        }
        return true;
    };
    info_.methods.push_back(std::move(m));
    return *this;
}

template <class T>
template <auto Getter, auto Setter>
TypeBuilder<T>& TypeBuilder<T>::Property(std::string_view name) {
    using V = std::remove_cvref_t<std::invoke_result_t<decltype(Getter), const T&>>;
    constexpr bool readOnly = std::is_null_pointer_v<decltype(Setter)>;
    FieldInfo f;
    f.name = std::string(name);
    f.access = FieldAccess::Runtime;
    f.readOnly = readOnly;
    f.typeName = &FieldCodec<V>::Name;
    f.decodeUnchecked = [](void* o, const Value& v, DecodeContext& ctx, std::string& err) {
        if constexpr (readOnly) {
            (void)o, (void)v, (void)ctx;
            err = "cannot be set";
            return false;
        } else {
            V value{};
            if (!FieldCodec<V>::Decode(v, value, ctx, err)) return false;
            return static_cast<bool>(std::invoke(Setter, *static_cast<T*>(o), std::as_const(value), err));
        }
    };
    f.encode = [](const void* o) { return FieldCodec<V>::Encode(std::invoke(Getter, *static_cast<const T*>(o))); };
    f.count = [](const void* o) -> int {
        if constexpr (detail::IsVector<V>::value) {
            return static_cast<int>(std::invoke(Getter, *static_cast<const T*>(o)).size());
        } else {
            (void)o;
            return -1;
        }
    };
    info_.fields.push_back(std::move(f));
    return *this;
}

template <class T>
TypeBuilder<T>& TypeBuilder<T>::Rule(std::string_view field, std::string_view problem,
                                      bool (*holds)(const T&)) {
    RuleInfo r;
    r.field = std::string(field);
    r.problem = std::string(problem);
    r.holds = [holds](const void* o) { return holds(*static_cast<const T*>(o)); };
    info_.rules.push_back(std::move(r));
    return *this;
}

namespace detail {
// A hook counts as overridden when T declares its own; the frame loop lists only those.
template <class T>
constexpr bool OverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool OverridesLateUpdate =
    !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}  // namespace detail

template <class T>
void TypeRegistry::RegisterComponent(std::string_view name, bool isPlatform) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = Add(name, TypeIdOf<T>());
    info.isComponent = true;
    info.isPlatform = isPlatform;
    info.hasUpdate = detail::OverridesUpdate<T>;
    info.hasLateUpdate = detail::OverridesLateUpdate<T>;
    info.create = []() -> Component* { return new T(); };
    info.objectOf = [](Component* c) -> void* { return static_cast<T*>(c); };
    TypeBuilder<T> builder(info);
    T::Reflect(builder);
}

template <class T>
void TypeRegistry::RegisterObject(std::string_view name) {
    TypeInfo& info = Add(name, TypeIdOf<T>());
    info.isPlatform = true;
    TypeBuilder<T> builder(info);
    T::Reflect(builder);
}

template <class T>
void TypeRegistry::RegisterAsset(std::string_view name, bool isPlatform) {
    static_assert(std::is_base_of_v<Asset, T>);
    TypeInfo& info = Add(name, TypeIdOf<T>());
    info.isPlatform = isPlatform;
    info.createAsset = []() -> Asset* { return new T(); };
    TypeBuilder<T> builder(info);
    T::Reflect(builder);
}

}  // namespace nw
