// UI event wiring: what a button's click, a slider's change or a widget's selection calls, as
// the scene file writes it. Each entry names a component's registered method and, optionally, its
// argument, in the form a script's `call` takes:
//
//   "onClick": ["Menu:LoadingGame.Loading forest", "Menu:SoundUi.SoundIt"]
//
// The wiring is decoded and checked when the scene loads (the object, the component, the method
// and the argument's type), so `nightwood --check` reports a broken one; it runs through the
// registered methods, the same road as a script's `call`. An argument is JSON (a number, true,
// [1, 2], "quoted") or else the bare words as a string; a reference in it is a path from the
// scene's roots, resolved when the call runs.
#pragma once

#include <string>
#include <vector>

#include "platform/field_codecs.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace nw {

struct MethodInfo;

class UiEvent {
public:
    struct Call {
        Handle target;                       // the component
        const MethodInfo* method = nullptr;  // registered with the component's type
        bool hasArgument = false;            // written with an argument
        Value argument;
    };

    // Runs every call in order, each with the argument it was written with (or none). A call
    // whose component is gone is skipped.
    void Invoke() const { Run(nullptr); }
    bool Empty() const { return calls.empty(); }

    std::vector<Call> calls;

protected:
    void Run(const float* value) const;
};

// An event that carries a float (a slider's new value): a call written without an argument to a
// method that takes a float gets the value.
class UiValueEvent : public UiEvent {
public:
    void Invoke(float value) const { Run(&value); }
};

namespace detail {
// `withValue`: the event carries a float for calls written without an argument.
bool DecodeUiEvent(const Value& v, UiEvent& out, bool withValue, DecodeContext& ctx, std::string& error);
Value EncodeUiEvent(const UiEvent& e);
}  // namespace detail

template <>
struct FieldCodec<UiEvent> {
    static std::string Name() { return "UI event"; }
    static bool Decode(const Value& v, UiEvent& out, DecodeContext& ctx, std::string& error) {
        return detail::DecodeUiEvent(v, out, false, ctx, error);
    }
    static Value Encode(const UiEvent& e) { return detail::EncodeUiEvent(e); }
};

template <>
struct FieldCodec<UiValueEvent> {
    static std::string Name() { return "UI event with a float"; }
    static bool Decode(const Value& v, UiValueEvent& out, DecodeContext& ctx, std::string& error) {
        return detail::DecodeUiEvent(v, out, true, ctx, error);
    }
    static Value Encode(const UiValueEvent& e) { return detail::EncodeUiEvent(e); }
};

}  // namespace nw
