// A headless engine for interface tests: a window size to lay out at, probes that the scenes'
// UI events call and that record the pointer events they take, and helpers that feed the mouse
// and touches the way the device layer does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/engine.h"
#include "engine/automation/script_targets.h"
#include "platform/reflect.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace nw::test {

// What wired UI events call.
class UiProbe : public Component {
public:
    int selected = 0, deselected = 0, clicks = 0;
    std::vector<float> values;
    std::vector<std::string> words;
    void Selected() { ++selected; }
    void Deselect() { ++deselected; }
    void Click() { ++clicks; }
    void Value(float v) { values.push_back(v); }
    void Word(std::string w) { words.push_back(std::move(w)); }
    static void Reflect(TypeBuilder<UiProbe>& t) {
        NW_FIELD(t, clicks, FieldAccess::Runtime);
        NW_METHOD(t, Selected);
        NW_METHOD(t, Deselect);
        NW_METHOD(t, Click);
        NW_METHOD(t, Value);
        NW_METHOD(t, Word);
    }
};

// Names a parameterised case by its `name`.
struct CaseName {
    template <class P>
    std::string operator()(const P& p) const {
        return p.param.name;
    }
};

struct PointerRecord {
    std::string kind;
    int id = 0;
    Vec2 at;
    bool operator==(const PointerRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const PointerRecord& r) {
    return os << r.kind << " " << r.id << " (" << r.at.x << ", " << r.at.y << ")";
}

// A component taking pointer events, as a touch field or a custom widget would.
class PointerProbe : public Component {
public:
    bool dragAtOnce = false;
    int cancels = 0;
    std::vector<PointerRecord> events;
    uint32_t InterfaceEvents() const override {
        return UiEvents::Cancel | UiEvents::PointerEnter | UiEvents::PointerExit | UiEvents::PointerDown | UiEvents::PointerUp |
               UiEvents::PointerClick | UiEvents::BeginDrag | UiEvents::Drag | UiEvents::EndDrag |
               (dragAtOnce ? UiEvents::DragAtOnce : 0u);
    }
    void OnPointerEnter(const PointerEventData& e) override { Record("enter", e); }
    void OnPointerExit(const PointerEventData& e) override { Record("exit", e); }
    void OnPointerDown(const PointerEventData& e) override { Record("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Record("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Record("click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Record("begin", e); }
    void OnDrag(const PointerEventData& e) override { Record("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Record("end", e); }
    void OnCancel() override { ++cancels; }
    // Only what a press does (enter and exit left out).
    std::vector<PointerRecord> Presses() const {
        std::vector<PointerRecord> out;
        for (const auto& e : events) {
            if (e.kind != "enter" && e.kind != "exit") out.push_back(e);
        }
        return out;
    }
    static void Reflect(TypeBuilder<PointerProbe>& t) { NW_FIELD(t, dragAtOnce); }

private:
    void Record(const char* kind, const PointerEventData& e) { events.push_back({kind, e.pointerId, e.position}); }
};

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (!Types().Find("UiProbe")) Types().RegisterComponent<UiProbe>("UiProbe");
        if (!Types().Find("PointerProbe")) Types().RegisterComponent<PointerProbe>("PointerProbe");
        SetWindow(1280, 720);
    }
    void SetWindow(int width, int height) {
        engine->Render().width = width;
        engine->Render().height = height;
    }
    UiSystem& Ui() { return engine->Interface(); }
    Rect ScreenRect(std::string_view path) {
        Rect r;
        GameObject* o = Object(path);
        EXPECT_TRUE(o && Ui().Layout().ScreenRectOf(*o, r)) << path;
        return r;
    }
    InputState& In() { return engine->GetInput(); }
    // The mouse at a point with the left button held or not, for the next frame.
    void Mouse(Vec2 at, bool held) {
        In().SetMouse(at);
        In().SetMouseButton(0, held);
    }
    void Finger(int id, TouchPhase phase, Vec2 at) { In().TouchEvent(id, phase, at); }
    // Sets a field from its scene-file text, as a script's `set` does ("Canvas/B:Button.onClick").
    void Wire(std::string_view target, std::string_view json) {
        Value v;
        std::string error;
        ASSERT_TRUE(ParseValue(json, v, error)) << error;
        ScriptTargets targets(*engine);
        ASSERT_TRUE(targets.Write(target, v, error)) << error;
    }
};

}  // namespace nw::test
