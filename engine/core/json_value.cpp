#include "engine/core/json_value.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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

}  // namespace

bool ParseJson(std::string_view text, Value& out, std::string& error) {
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJson(ss.str(), out, error);
}

}  // namespace nw
