// "TARGET OP VALUE", the check of expect and until, and the comparisons its operators make.
#pragma once

#include <string>
#include <string_view>

#include "engine/automation/script_status.h"
#include "platform/value.h"

namespace nw {

class ScriptTargets;

struct Expectation {
    std::string_view target;
    std::string_view op;  // == != < <= > >= ~= has
    Value expected;
};

// The operator is the first word that is one, after the first word: the target before it may
// hold spaces ("Lamp A:Light.range > 2").
bool ParseExpectation(std::string_view text, Expectation& out, std::string& error);

// Ok when `actual OP expected` holds; Failed, with the actual value in `message`, when it does
// not (an actual value of another kind never holds); Error when the expected value is one the
// operator cannot use: the script's own mistake.
ScriptStatus Compare(const Value& actual, std::string_view op, const Value& expected, std::string& message);

// Reads the target and compares it.
ScriptStatus Check(ScriptTargets& targets, const Expectation& e, std::string& message);

}  // namespace nw
