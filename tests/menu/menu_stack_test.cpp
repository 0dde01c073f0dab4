// The menu panels and the pause menu: one panel shown at a time, the selection handed back on the
// way out, cancel going back a panel, and the match's time stopped while the pause menu is open,
// whatever opened it.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/input/input_state.h"
#include "menu/menu_stack.h"
#include "menu/pause_menu.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Two panels of one button each over a base panel; "Pause" has no base panel, like the forest.
std::string PanelJson(const std::string& name, bool active) {
    // The text is one object without a trailing comma, so callers join several panels with commas
    // themselves. MenuBack sits on the panel while the selectable button is its child, so a cancel
    // on the button has to reach the parent.
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "RectTransform"}, {"type": "MenuBack"}], "children": [
             {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Button"}]}]})";
}

constexpr const char* kMenus = R"({"name": "Menus", "components": [{"type": "MenuStack", "basePanel": "Canvas/Main"}]})";

class MenuPanels : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadScene(std::string(R"({"objects": [)") + kMenus + R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                  PanelJson("Main", true) + "," + PanelJson("Settings", false) + "," + PanelJson("Sub", false) + "]}]}");
        Frames(1);
        stack = Get<MenuStack>("Menus");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(stack, nullptr);
    }
    // Joins the names of all active panels with a plus sign. Two panels open at once would read
    // "Main+Settings" and fail the comparison, so one call checks both which panel is shown and
    // that it is alone.
    std::string Shown() {
        std::string shown;
        for (const char* p : {"Main", "Settings", "Sub"}) {
            if (Object(std::string("Canvas/") + p)->ActiveSelf()) shown += (shown.empty() ? "" : "+") + std::string(p);
        }
        return shown;
    }
    void Open(const char* panel) { stack->Open(Ref<GameObject>(Object(std::string("Canvas/") + panel))); }
    MenuStack* stack = nullptr;
};

TEST_F(MenuPanels, OneAtATimeAndTheSelectionComesBack) {
    // Selected before opening, because the stack has to remember the selection of the panel it
    // covers and hand it back on the way out.
    EventSystem::SetSelectedGameObject(Object("Canvas/Main/Button"));
    Open("Settings");
    EXPECT_EQ(Shown(), "Settings");
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
    EventSystem::SetSelectedGameObject(Object("Canvas/Settings/Button"));
    Open("Sub");
    EXPECT_EQ(Shown(), "Sub");
    // The depth counts the panels opened over the base: Settings and Sub make 2, and Main is not
    // included.
    EXPECT_EQ(stack->Depth(), 2);
    stack->Back();
    EXPECT_EQ(Shown(), "Settings");
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), Object("Canvas/Settings/Button"));
    stack->Back();
    EXPECT_EQ(Shown(), "Main");
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), Object("Canvas/Main/Button"));
    // The base panel is never closed.
    stack->Back();
    EXPECT_EQ(Shown(), "Main");
}

TEST_F(MenuPanels, OpeningTheShownPanelAgainDoesNotStackIt) {
    Open("Settings");
    // If the second call were stacked, the depth would be 2 and the single Back below would show
    // Settings again instead of Main.
    Open("Settings");
    EXPECT_EQ(stack->Depth(), 1);
    stack->Back();
    EXPECT_EQ(Shown(), "Main");
}

TEST_F(MenuPanels, CancelOnAPanelGoesBackOne) {
    engine->GetInput().ConnectGamepad("pad");
    Open("Settings");
    // Opening a panel leaves nothing selected, so the button is selected by hand before cancel is
    // pressed.
    EventSystem::SetSelectedGameObject(Object("Canvas/Settings/Button"));
    Frames(1);
    engine->GetInput().SetButton("Cancel", true);
    Frames(1);
    engine->GetInput().SetButton("Cancel", false);
    Frames(1);
    EXPECT_EQ(Shown(), "Main");
}

class PauseMenus : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // There is no base panel here, so going back from the pause panel empties the stack. The
        // onAllClosed entry then calls Resume, which is how cancel ends the pause.
        LoadScene(std::string(R"({"objects": [{"name": "Menu", "components": [{"type": "PauseManager"},
            {"type": "MenuStack", "onAllClosed": ["Menu:PauseMenu.Resume"]},
            {"type": "PauseMenu", "pauseManager": "Menu", "menus": "Menu", "pausePanel": "Canvas/Pause"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)") +
                  PanelJson("Pause", false) + "," + PanelJson("Settings", false) + "]}]}");
        Frames(2);
        menu = Get<PauseMenu>("Menu");
        ASSERT_NE(menu, nullptr);
    }
    // Down for one frame and up for the next, so that a following Tap counts as a new press and
    // not as a button still held.
    void Tap(const char* button) {
        engine->GetInput().SetButton(button, true);
        Frames(1);
        engine->GetInput().SetButton(button, false);
        Frames(1);
    }
    // Requires the flag, the stopped time and the visible panel to agree. Closed is not simply its
    // opposite: a half-open state, such as a hidden panel with time still at 0, fails both.
    bool Open() { return menu->paused && Time::TimeScale() == 0 && Object("Canvas/Pause")->ActiveSelf(); }
    bool Closed() { return !menu->paused && Time::TimeScale() == 1 && !Object("Canvas/Pause")->ActiveSelf(); }
    PauseMenu* menu = nullptr;
};

TEST_F(PauseMenus, OpensOnThePauseButtonTheFocusAndTheLastPad) {
    struct Case { const char* what; };
    const std::array<Case, 3> cases{{{"pause button"}, {"focus lost"}, {"last pad gone"}}};
    // The cases share one engine and scene, so each must end closed for the next to start
    // correctly; the Closed check at the end guards that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string what = c.what;
        if (what == "last pad gone") {
            engine->GetInput().ConnectGamepad("pad");
            // The pad is given frames to be noticed while connected, since its leaving can be seen
            // only as a change from that state.
            Frames(2);
            ASSERT_TRUE(Closed());
            engine->GetInput().DisconnectGamepad("pad");
            Frames(2);
        } else if (what == "focus lost") {
            engine->App().focused = false;
            Frames(1);
            // Focus is back before the checks below, so they also show that regaining it does not
            // close the menu.
            engine->App().focused = true;
        } else {
            Tap("Pause");
        }
        EXPECT_TRUE(Open());
        // At time scale 0 the game clock must not advance at all, so the time is compared for
        // exact equality after 30 frames.
        const double time = engine->GetClock().gameTime;
        Frames(30);
        EXPECT_EQ(engine->GetClock().gameTime, time);
        menu->Resume();
        Frames(1);
        EXPECT_TRUE(Closed());
    }
}

TEST_F(PauseMenus, AnotherPadLeavingOrTheFocusStayingGoneDoesNotReopen) {
    engine->GetInput().ConnectGamepad("a");
    engine->GetInput().ConnectGamepad("b");
    Frames(2);
    // Pad b is still connected, so this is not the loss of the last pad and the menu stays closed.
    engine->GetInput().DisconnectGamepad("a");
    Frames(2);
    EXPECT_TRUE(Closed());
    engine->App().focused = false;
    Frames(1);
    ASSERT_TRUE(Open());
    menu->Resume();
    Frames(3);  // still unfocused: only the loss itself opens the menu
    EXPECT_TRUE(Closed());
}

TEST_F(PauseMenus, CancelClosesThePanelsOneByOneAndResumesOnceWhenItIsAlsoPause) {
    // Escape is both Cancel and Pause: on the pause panel it resumes, and does not open it again.
    Tap("Pause");
    ASSERT_TRUE(Open());
    // Puts Settings on top of the pause panel, so leaving the menu now takes two steps back.
    Get<MenuStack>("Menu")->Open(Ref<GameObject>(Object("Canvas/Settings")));
    EventSystem::SetSelectedGameObject(Object("Canvas/Settings/Button"));
    engine->GetInput().ConnectGamepad("pad");
    // Both buttons go down in the same frame, as with one key bound to both actions, so the cancel
    // and the pause handling meet the press together.
    auto both = [&] {
        engine->GetInput().SetButton("Cancel", true);
        engine->GetInput().SetButton("Pause", true);
        Frames(1);
        engine->GetInput().SetButton("Cancel", false);
        engine->GetInput().SetButton("Pause", false);
        Frames(1);
    };
    both();
    EXPECT_TRUE(Object("Canvas/Pause")->ActiveSelf());
    EXPECT_FALSE(Object("Canvas/Settings")->ActiveSelf());
    // The press took back one panel and no more: its pause half must not resume the game while a
    // panel above the pause panel was open.
    EXPECT_TRUE(menu->paused);
    EventSystem::SetSelectedGameObject(Object("Canvas/Pause/Button"));
    // Now cancel closes the last panel and resumes. The pause half of the same press must not take
    // the freshly closed menu as a reason to open it again.
    both();
    EXPECT_TRUE(Closed());
    // The pad's Start alone resumes from the open menu.
    Tap("Pause");
    ASSERT_TRUE(Open());
    Tap("Pause");
    EXPECT_TRUE(Closed());
}

}  // namespace
}  // namespace nw::test
