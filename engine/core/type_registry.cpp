/*
 * Keeps the table of reflected types and turns loaded values into fields, with an error text where
 * a value doesn't fit. Add fills the one registry behind Types(), and the lookups scan it by name
 * or id. FieldInfo::Decode checks a field's limits first and only then calls the field's own
 * decoder. FindComponent and the number decoders report the same way: they return false or null
 * and leave the reason in error.
 */
#include "platform/reflect.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace nw {

namespace {

// A number as a message shows it: whole numbers in full (2147483647, not 2.14748365e+09).
std::string Shown(double n) {
    // Below 1e15 the cast to long long can't overflow and a double still holds whole numbers
    // exactly. Infinity equals its own floor but fails the size test, so it goes to FormatNumber,
    // as NaN does.
    if (n == std::floor(n) && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    return FormatNumber(n);
}

// The first number of `v` (itself, or inside its arrays) outside the range.
const Value* OutsideRange(const Value& v, const Range& range) {
    // NaN fails both comparisons and so counts as outside. Both ends belong to the range: with 0
    // to 1, the array [0, 1, 1.5] yields the address of 1.5.
    if (v.IsNumber()) return v.AsNumber() >= range.min && v.AsNumber() <= range.max ? nullptr : &v;
    if (v.IsArray()) {
        for (const Value& e : v.AsArray()) {
            if (const Value* out = OutsideRange(e, range)) return out;
        }
    }
    // Strings, objects and other kinds pass here; whether they suit the field is left to its
    // decoder.
    return nullptr;
}

}  // namespace

bool FieldInfo::Decode(void* object, const Value& v, DecodeContext& ctx, std::string& error) const {
    // A negative maxEntries means no limit, while 0 allows only an empty array. Only the outer
    // array is counted, not arrays inside it.
    if (maxEntries >= 0 && v.IsArray() && v.AsArray().size() > static_cast<size_t>(maxEntries)) {
        error = "holds " + std::to_string(v.AsArray().size()) + " entries, at most " + std::to_string(maxEntries) +
                " are allowed";
        return false;
    }
    if (hasRange) {
        if (const Value* out = OutsideRange(v, range)) {
            error = Shown(out->AsNumber()) + " is out of range (" + Shown(range.min) + " to " + Shown(range.max) + ")";
            return false;
        }
    }
    // Reached only after both limits hold, so a value refused above never touches the object.
    return decodeUnchecked(object, v, ctx, error);
}

std::string FieldInfo::LimitsText() const {
    std::string text;
    if (hasRange) text = Shown(range.min) + " to " + Shown(range.max);
    if (maxEntries >= 0) {
        // A range of 0 to 1 with 8 entries gives "0 to 1, at most 8 entries"; a field without
        // limits gives an empty text.
        text += (text.empty() ? "" : ", ") + std::string("at most ") + std::to_string(maxEntries) + " entries";
    }
    return text;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields) {
        if (f.name == n) return &f;
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(MemberId member) const {
    for (const auto& f : fields) {
        if (f.id == member) return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(MemberId member) const {
    for (const auto& m : methods) {
        if (m.id == member) return &m;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const auto& m : methods) {
        if (m.name == n) return &m;
    }
    return nullptr;
}

int TypeInfo::FieldIndex(std::string_view n) const {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == n) return static_cast<int>(i);
    }
    return -1;
}

TypeInfo& TypeRegistry::Add(std::string_view name, TypeId id) {
    for (auto& t : types_) {
        if (t->id != id && t->name == name) {
            // Two types under one name would make scene files ambiguous: a programming error.
            throw std::logic_error("type name \"" + std::string(name) + "\" is registered twice");
        }
        if (t->id == id) {
            // Registering twice (tests that build several engines) keeps the first table.
            t->fields.clear();
            // The TypeInfo object itself is reused, so pointers to it stay good, but pointers to
            // its former fields, methods and rules do not.
            t->methods.clear();
            t->rules.clear();
            t->name = std::string(name);
            t->id = id;
            return *t;
        }
    }
    // Each TypeInfo has its own allocation, so references given out earlier survive when types_
    // grows.
    auto info = std::make_unique<TypeInfo>();
    info->name = std::string(name);
    info->id = id;
    types_.push_back(std::move(info));
    return *types_.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& t : types_) {
        if (t->name == name) return t.get();
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(TypeId id) const {
    for (const auto& t : types_) {
        if (t->id == id) return t.get();
    }
    return nullptr;
}

TypeRegistry& Types() {
    // Built on the first call, so code that registers types during static initialisation can use
    // it whatever the order of the source files.
    static TypeRegistry registry;
    return registry;
}

Component* DecodeContext::FindComponent(std::string_view ref, TypeId type, std::string& error) {
    // The last colon splits the reference: "Yard/Door:Hinge" gives path "Yard/Door" and type
    // "Hinge". Without a colon the whole text is the path and the type comes from the field.
    auto colon = ref.rfind(':');
    std::string_view path = colon == std::string_view::npos ? ref : ref.substr(0, colon);
    TypeId want = type;
    if (colon != std::string_view::npos) {
        std::string_view typeName = ref.substr(colon + 1);
        const TypeInfo* t = Types().Find(typeName);
        if (!t || !t->isComponent) {
            error = "\"" + std::string(typeName) + "\" is not a component type";
            return nullptr;
        }
        // The ids must be equal; a null type means that the field takes whichever component type
        // the reference names.
        if (type && t->id != type) {
            error = "\"" + std::string(ref) + "\" is a " + t->name + ", the field wants a " + detail::TypeNameOf(type);
            return nullptr;
        }
        want = t->id;
    } else if (!type) {
        error = "name the component as \"path:Type\"";
        return nullptr;
    }
    GameObject* obj = FindObject(path, error);
    if (!obj) return nullptr;
    if (Component* c = obj->GetComponentOfType(want)) return c;
    error = "object \"" + std::string(path) + "\" has no " + detail::TypeNameOf(want);
    return nullptr;
}

namespace detail {
bool DecodeNumber(const Value& v, double& out, std::string& error) {
    if (!v.IsNumber()) {
        error = std::string("expected a number, got a ") + v.KindName();
        return false;
    }
    if (!std::isfinite(v.AsNumber())) {
        error = "expected a finite number, got " + FormatNumber(v.AsNumber());
        return false;
    }
    out = v.AsNumber();
    return true;
}

bool DecodeFloat(const Value& v, float& out, std::string& error) {
    double d;
    if (!DecodeNumber(v, d, error)) return false;
    // Beyond the range a float would hold infinity; below it, 0: neither is what was written.
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        // The test is made on the double, before the cast: 1e39 is refused here instead of being
        // narrowed.
        error = FormatNumber(d) + " is beyond the range of a float (" +
                FormatNumber(std::numeric_limits<float>::max()) + ")";
        return false;
    }
    const float f = static_cast<float>(d);
    // 1e-60 becomes 0 when narrowed and is refused, while a written 0 passes because d is 0 too.
    if (f == 0 && d != 0) {
        error = FormatNumber(d) + " is too small for a float (it would read as 0)";
        return false;
    }
    out = f;
    return true;
}

// Used in error texts, so an unknown id gives a readable phrase instead of failing.
std::string TypeNameOf(TypeId id) {
    const TypeInfo* t = Types().Find(id);
    return t ? t->name : std::string("unregistered type");
}
}  // namespace detail

}  // namespace nw
