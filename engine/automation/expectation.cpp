/*
 * Splits a check into target, operator and expected value, then compares the value read from the
 * running game with the expected one. ParseExpectation does the text work once; Check can then be
 * called repeatedly on the result, reading the target afresh each time and handing it to Compare.
 * Failed means the check does not hold now, while Error means it could not be made, and callers
 * that wait depend on that difference.
 */
#include "engine/automation/expectation.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/automation/script_targets.h"
#include "engine/automation/script_words.h"

namespace nw {

namespace {

// Within 0.001, relative to the expected value once that is above 1 (so "~= -29.18" matches
// -29.1834 the way a person reading the printout means it).
bool Near(double actual, double expected) {
    // The margin is 0.001 for an expected 0.5 and 0.2 for an expected 200.
    return std::fabs(actual - expected) <= 0.001 * std::max(1.0, std::fabs(expected));
}

// Equality as a person reading a printout means it: numbers also match at float precision (the
// fields are floats), inside arrays too.
bool SameValue(const Value& a, const Value& b) {
    if (a.IsNumber() && b.IsNumber()) {
        double x = a.AsNumber(), y = b.AsNumber();
        // A float field holding 0.1 widens to about 0.1000000015, which differs from the script's
        // double 0.1; narrowing both to float makes them equal.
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
    return std::all_of(v.AsArray().begin(), v.AsArray().end(), [](const Value& e) { return e.IsNumber(); });
}

// Expects Compare to have checked that an expected array holds only numbers, since its elements
// are read as numbers without a test here.
bool NearValue(const Value& actual, const Value& expected) {
    if (actual.IsNumber() && expected.IsNumber()) return Near(actual.AsNumber(), expected.AsNumber());
    if (!actual.IsArray() || !expected.IsArray() || actual.AsArray().size() != expected.AsArray().size()) return false;
    for (size_t i = 0; i < actual.AsArray().size(); ++i) {
        const Value& x = actual.AsArray()[i];
        if (!x.IsNumber() || !Near(x.AsNumber(), expected.AsArray()[i].AsNumber())) return false;
    }
    return true;
}

// An array element equal to the expected value or a string element containing its text, or a
// string containing it.
bool Has(const Value& actual, const Value& expected) {
    // A value that is not a string is searched for by its printed form, so the number 3 is found
    // in the text "level 3".
    std::string needle = expected.IsString() ? expected.AsString() : FormatValue(expected);
    if (actual.IsString()) return actual.AsString().find(needle) != std::string::npos;
    if (!actual.IsArray()) return false;
    return std::any_of(actual.AsArray().begin(), actual.AsArray().end(), [&](const Value& e) {
        return SameValue(e, expected) || (e.IsString() && e.AsString().find(needle) != std::string::npos);
    });
}

// Anything but the first three operators is taken as >=, so Compare must handle the others before
// calling this.
bool Order(double a, std::string_view op, double b) {
    return op == "<" ? a < b : op == "<=" ? a <= b : op == ">" ? a > b : a >= b;
}

}  // namespace

bool ParseExpectation(std::string_view text, Expectation& out, std::string& error) {
    static constexpr std::string_view kOps[] = {"==", "!=", "<=", ">=", "<", ">", "~=", "has"};
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && isSpace(text[pos])) ++pos;
        size_t end = pos;
        while (end < text.size() && !isSpace(text[end])) ++end;
        std::string_view word = text.substr(pos, end - pos);
        // Whole words are compared, so "a<b" holds no operator. The views stored in out point into
        // text, which must outlive them.
        if (pos > 0 && std::find(std::begin(kOps), std::end(kOps), word) != std::end(kOps)) {
            std::string_view valueText = Trim(text.substr(end));
            if (valueText.empty()) break;
            out.target = Trim(text.substr(0, pos));
            out.op = word;
            return ParseScriptValue(valueText, out.expected, error);
        }
        pos = end;
    }
    error = "expect TARGET.field OP VALUE";
    return false;
}

ScriptStatus Compare(const Value& actual, std::string_view op, const Value& expected, std::string& message) {
    bool holds;
    if (op == "==" || op == "!=") {
        // For != the left side is false, so the check holds exactly when SameValue is false.
        holds = (op == "==") == SameValue(actual, expected);
    } else if (op == "~=") {
        if (!expected.IsNumber() && !(expected.IsArray() && AllNumbers(expected)))
            return message = "~= compares numbers or arrays of numbers", ScriptStatus::Error;
        holds = NearValue(actual, expected);
    } else if (op == "has") {
        holds = Has(actual, expected);
    } else {
        if (!expected.IsNumber()) return message = std::string(op) + " compares numbers", ScriptStatus::Error;
        // An actual value that is not a number fails the check instead of being an error.
        holds = actual.IsNumber() && Order(actual.AsNumber(), op, expected.AsNumber());
    }
    if (holds) return ScriptStatus::Ok;
    message = "actual value " + FormatValue(actual);
    return ScriptStatus::Failed;
}

// A target that cannot be read is an Error, so a waiting caller stops at once instead of using up
// its time.
ScriptStatus Check(ScriptTargets& targets, const Expectation& e, std::string& message) {
    Value actual;
    if (!targets.Read(e.target, actual, message)) return ScriptStatus::Error;
    return Compare(actual, e.op, e.expected, message);
}

}  // namespace nw
