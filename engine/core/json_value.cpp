#include "engine/core/json_value.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"

namespace nw {
namespace {

using Json = nlohmann::ordered_json;

Value Convert(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return Value();
        case Json::value_t::boolean: return Value(j.get<bool>());
        case Json::value_t::number_integer: return Value(static_cast<double>(j.get<int64_t>()));
        case Json::value_t::number_unsigned: return Value(static_cast<double>(j.get<uint64_t>()));
        case Json::value_t::number_float: return Value(j.get<double>());
        case Json::value_t::string: return Value(j.get<std::string>());
        case Json::value_t::array: {
            Value::Array a;
            a.reserve(j.size());
            for (const auto& e : j) a.push_back(Convert(e));
            return Value(std::move(a));
        }
        case Json::value_t::object: {
            Value::Object o;
            o.reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it) o.emplace_back(it.key(), Convert(it.value()));
            return Value::MakeObject(std::move(o));
        }
        default: return Value();
    }
}

// Turns the library's byte offset into a line and column a person can find.
std::string Where(std::string_view text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The library nests and reads numbers without bounds: the first place, outside strings, where
// the text nests deeper than the limit or writes a number beyond a double (1e400, or 1e-400,
// which would silently read as 0). Only valid JSON gets past the parser, and in valid JSON the
// strings this skips are exactly the strings the parser sees.
bool WithinLimits(std::string_view text, size_t& at, std::string& what) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                at = i;
                what = "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
                return false;
            }
        } else if (c == ']' || c == '}') {
            depth = depth > 0 ? depth - 1 : 0;
        } else if ((c >= '0' && c <= '9') || c == '-') {
            size_t end = i;
            while (end < text.size() && IsNumberChar(text[end])) ++end;
            double number = 0;
            const auto r = std::from_chars(text.data() + i, text.data() + end, number);
            if (r.ec == std::errc::result_out_of_range) {
                at = i;
                what = "the number " + std::string(text.substr(i, std::min<size_t>(end - i, 24))) +
                       " is beyond the range of a double";
                return false;
            }
            i = end - 1;
        }
    }
    return true;
}

}  // namespace

bool ParseJson(std::string_view text, Value& out, std::string& error) {
    size_t at = 0;
    std::string limit;
    if (!WithinLimits(text, at, limit)) {
        error = "not accepted at " + Where(text, at) + ": " + limit;
        return false;
    }
    try {
        Json j = Json::parse(text.begin(), text.end());
        out = Convert(j);
        return true;
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // The library's message starts with its own prefix and position, up to the first ": ";
        // the reason after it may itself hold ": " ("...; last read: 'tru'").
        auto pos = what.find(": ");
        std::string reason = pos == std::string::npos ? what : what.substr(pos + 2);
        error = "not valid JSON at " + Where(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + reason;
        return false;
    } catch (const std::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
}

bool ParseJsonFile(const std::string& path, Value& out, std::string& error) {
    std::string text;
    std::string why;
    switch (atomic_file::ReadWholeFile(path, text, why, kMaxJsonFileBytes)) {
        case atomic_file::ReadResult::Missing: error = "cannot be read: no such file"; return false;
        case atomic_file::ReadResult::Failed: error = "cannot be read: " + why; return false;
        case atomic_file::ReadResult::Ok: break;
    }
    return ParseJson(text, out, error);
}

}  // namespace nw
