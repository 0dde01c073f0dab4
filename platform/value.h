// A small dynamic value: what a scene file, a script or a printout holds for one field.
//
// Scene files are JSON; the engine turns them into Values so that components and their field
// codecs never see the JSON library. Values print the way scene files write them: numbers with up
// to 9 significant digits, true/false, arrays as [a, b, c], strings as JSON strings.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nw {

class Value {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<Value>;
    using Member = std::pair<std::string, Value>;
    using Object = std::vector<Member>;  // keeps the file's order

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), number_(b ? 1 : 0) {}
    Value(int n) : kind_(Kind::Number), number_(n) {}
    Value(float n) : kind_(Kind::Number), number_(n) {}
    Value(double n) : kind_(Kind::Number), number_(n) {}
    Value(const char* s) : kind_(Kind::String), string_(s) {}
    Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
    Value(std::string_view s) : kind_(Kind::String), string_(s) {}
    Value(Array a) : kind_(Kind::Array), array_(std::move(a)) {}
    static Value MakeObject(Object members = {}) {
        Value v;
        v.kind_ = Kind::Object;
        v.object_ = std::move(members);
        return v;
    }

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool AsBool() const { return number_ != 0; }
    double AsNumber() const { return number_; }
    const std::string& AsString() const { return string_; }
    const Array& AsArray() const { return array_; }
    Array& AsArray() { return array_; }
    const Object& AsObject() const { return object_; }
    Object& AsObject() { return object_; }
    // The member named `key` of an object, or nullptr.
    const Value* Find(std::string_view key) const;

    // "number", "string", ...: for error messages.
    static const char* KindName(Kind k);
    const char* KindName() const { return KindName(kind_); }

    bool operator==(const Value& o) const;

private:
    Kind kind_ = Kind::Null;
    double number_ = 0;
    std::string string_;
    Array array_;
    Object object_;
};

// Writes `v` the way scene files and script printouts show it.
std::string FormatValue(const Value& v);
// A number with up to 9 significant digits, locale-independent ("0.1", "-29.1822", "1e+10").
std::string FormatNumber(double n);
// Parses one value as written in scripts and scene files (JSON text). Returns false with a reason
// in `error` when `text` is not a value.
bool ParseValue(std::string_view text, Value& out, std::string& error);

}  // namespace nw
