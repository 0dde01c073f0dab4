/*
 * Looks up, compares and prints the loosely typed Value tree. FormatValue walks the tree
 * recursively through Append, which shares FormatNumber with the error messages elsewhere, and
 * ParseValue hands the reading to ParseJson.
 */
#include "platform/value.h"

#include <charconv>
#include <cmath>

#include "engine/core/json_value.h"

namespace nw {

// A linear scan that returns the first match, or null when the key is absent.
const Value* Value::Find(std::string_view key) const {
    for (const auto& [k, v] : object_) {
        if (k == key) return &v;
    }
    return nullptr;
}

const char* Value::KindName(Kind k) {
    switch (k) {
        case Kind::Null: return "null";
        case Kind::Bool: return "bool";
        case Kind::Number: return "number";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Object: return "object";
    }
    return "value";
}

bool Value::operator==(const Value& o) const {
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        // Both kinds keep their content in number_, but the kind test above still keeps true and 1
        // apart. A NaN is unequal even to itself.
        case Kind::Bool:
        case Kind::Number: return number_ == o.number_;
        case Kind::String: return string_ == o.string_;
        case Kind::Array: return array_ == o.array_;
        case Kind::Object: return object_ == o.object_;
    }
    return false;
}

std::string FormatNumber(double n) {
    if (std::isnan(n)) return "nan";
    if (std::isinf(n)) return n > 0 ? "inf" : "-inf";
    if (n == 0) return "0";  // also folds -0
    char buf[64];
    // Nine significant digits are enough to bring any float back exactly, though not every double:
    // 0.123456789012 prints as 0.123456789. The text is independent of the locale.
    auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::general, 9);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, res.ptr);
}

namespace {
void AppendEscaped(std::string& out, const std::string& s) {
    out += '"';
    // Read as unsigned, so that UTF-8 bytes from 0x80 up don't turn negative and pass for control
    // characters; they are copied unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void Append(std::string& out, const Value& v) {
    switch (v.GetKind()) {
        case Value::Kind::Null: out += "null"; break;
        case Value::Kind::Bool: out += v.AsBool() ? "true" : "false"; break;
        case Value::Kind::Number: out += FormatNumber(v.AsNumber()); break;
        case Value::Kind::String: AppendEscaped(out, v.AsString()); break;
        case Value::Kind::Array: {
            out += '[';
            bool first = true;
            for (const auto& e : v.AsArray()) {
                if (!first) out += ", ";
                first = false;
                Append(out, e);
            }
            out += ']';
            break;
        }
        case Value::Kind::Object: {
            out += '{';
            bool first = true;
            // Members come out in the order in which the object is iterated, with keys escaped
            // just like string values.
            for (const auto& [k, e] : v.AsObject()) {
                if (!first) out += ", ";
                first = false;
                AppendEscaped(out, k);
                out += ": ";
                Append(out, e);
            }
            out += '}';
            break;
        }
    }
}
}  // namespace

std::string FormatValue(const Value& v) {
    std::string out;
    Append(out, v);
    return out;
}

bool ParseValue(std::string_view text, Value& out, std::string& error) {
    return ParseJson(text, out, error);
}

}  // namespace nw
