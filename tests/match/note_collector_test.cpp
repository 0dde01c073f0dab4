// NoteCollector: a note in reach shows the hand, holding "Action" takes it (once), the label
// shows the count, and the last note asks the loading component for the win scene.
#include "match/note_collector.h"

#include <array>
#include <string>

#include "match/loading_game.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// The player (a character controller) stands still; notes are trigger boxes placed on him or
// away from him, and a test moves them in and out.
std::string NoteScene(int currentNotes, int totalNotes, const std::string& winScene = "win",
                      const std::string& notes = R"({"name": "NoteA", "tag": "Note", "position": [0, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true}]})") {
    // The player carries the sound source, the animator and the LoadingGame as well, so the
    // collector's references point back to "Player". The default note at height 1 overlaps him
    // from the start. The comma before the notes is added only when there are some, which keeps
    // the JSON valid for an empty list.
    return R"({"objects": [
        {"name": "Player", "position": [0, 1.08, 0], "components": [
            {"type": "CharacterController", "height": 2, "radius": 0.5},
            {"type": "Animator"},
            {"type": "AudioSource", "playOnAwake": false},
            {"type": "LoadingGame", "fadeScreen": "Fade", "timeToFade": 0.2, "seconds": 0.5},
            {"type": "NoteCollector", "source": "Player", "noteClip": "ui click", "infoClip": "wind",
             "anim": "Player", "triggerName": "Take", "handUI": "Hand", "currentNotes": )" +
           std::to_string(currentNotes) + R"(, "totalNotes": )" + std::to_string(totalNotes) +
           R"(, "txtNotes": "Count", "sceneWinName": ")" + winScene + R"("}]},
        {"name": "Hand", "active": false},
        {"name": "Fade", "active": false},
        {"name": "Count", "components": [{"type": "Text"}]})" + (notes.empty() ? "" : ",") + notes + R"(
    ]})";
}

// The accessors look their objects up on each call instead of keeping pointers, so they go on
// working when a test loads several scenes in a row. They expect the object to exist: a scene
// without "Hand" or "Count" must not use HandShown or Label.
class NoteCollectorTest : public EngineTest {
protected:
    NoteCollector* Collector() { return Get<NoteCollector>("Player"); }
    bool HandShown() { return Object("Hand")->ActiveSelf(); }
    std::string Label() { return Get<Text>("Count")->text; }
    void HoldAction(bool held) { engine->GetInput().SetButton("Action", held); }
    void MoveTo(const char* path, Vec3 p) { Object(path)->GetTransform().SetPosition(p); }
    // Each comparison adds 0 or 1, so this is the number of log lines that hold the text, not the
    // number of times it occurs.
    int WinLines() {
        int n = 0;
        for (const std::string& line : engine->GetLog().Lines()) n += line.find("You Win!") != std::string::npos;
        return n;
    }
};

// ---- taking notes ----

class NoteTaking : public NoteCollectorTest {};

TEST_F(NoteTaking, InReachShowsTheHandAndLeavingHidesIt) {
    LoadScene(NoteScene(0, 8));
    Frames(3);
    EXPECT_TRUE(HandShown());
    EXPECT_NE(Collector()->tempNote.Get(), nullptr);
    // 20 m is far out of reach. Leaving must clear tempNote without destroying or counting the
    // note.
    MoveTo("NoteA", {20, 1, 0});
    Frames(3);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Collector()->tempNote.Get(), nullptr);
    EXPECT_EQ(Collector()->currentNotes, 0);
    EXPECT_NE(Object("NoteA"), nullptr);
}

TEST_F(NoteTaking, HoldingActionTakesTheNoteOnceWithItsSoundAndTrigger) {
    LoadScene(NoteScene(0, 8));
    // The button stays down for all 30 frames, so a note that was not let go of after the first
    // take would be counted again.
    HoldAction(true);
    Frames(30);
    NoteCollector* c = Collector();
    EXPECT_EQ(c->currentNotes, 1);
    EXPECT_EQ(Label(), "1/8");
    EXPECT_EQ(Object("NoteA"), nullptr);
    EXPECT_EQ(c->tempNote.Get(), nullptr);
    EXPECT_FALSE(HandShown());
    AudioSource* s = Get<AudioSource>("Player");
    EXPECT_EQ(s->OneShotCount(), 1);
    EXPECT_EQ(s->LastOneShot(), engine->GetAssets().Find<AudioClip>("ui click"));
    EXPECT_EQ(Get<Animator>("Player")->TriggerCount("Take"), 1);
    EXPECT_EQ(WinLines(), 0);
}

TEST_F(NoteTaking, WithoutActionTheNoteStays) {
    LoadScene(NoteScene(0, 8));
    // Half a second in reach without the button comes first, which shows that it is the button and
    // not the contact that takes the note.
    Frames(30);
    EXPECT_EQ(Collector()->currentNotes, 0);
    EXPECT_NE(Object("NoteA"), nullptr);
    HoldAction(true);
    Frames(5);
    EXPECT_EQ(Collector()->currentNotes, 1);
}

TEST_F(NoteTaking, OfTwoOverlappingNotesTheOneEnteredLastIsTakenAndTheOtherWaits) {
    // NoteB starts 20 m away so that it enters after NoteA and replaces it as the note in reach.
    LoadScene(NoteScene(0, 8, "win", R"(
        {"name": "NoteA", "tag": "Note", "position": [0, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "NoteB", "tag": "Note", "position": [20, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true}]})"));
    Frames(3);
    MoveTo("NoteB", {0, 1, 0.2f});
    Frames(3);
    HoldAction(true);
    Frames(30);
    // Taking NoteB leaves no note in reach, and NoteA's lasting overlap does not set it again.
    // That is why the held button takes one note in 30 frames and not two.
    EXPECT_EQ(Collector()->currentNotes, 1);
    EXPECT_EQ(Object("NoteB"), nullptr);
    ASSERT_NE(Object("NoteA"), nullptr);  // still overlapping, but no longer the one in reach

    // Moving NoteA out and back gives it a fresh entry. The button is still held from above, so it
    // is taken without another press and the count goes from 1 to 2.
    MoveTo("NoteA", {20, 1, 0});
    Frames(3);
    MoveTo("NoteA", {0, 1, 0});
    Frames(5);
    EXPECT_EQ(Collector()->currentNotes, 2);
    EXPECT_EQ(Object("NoteA"), nullptr);
}

TEST_F(NoteTaking, OtherCollidersAreIgnored) {
    // Same box, place and held button as for a note; only the tag differs.
    LoadScene(NoteScene(0, 8, "win", R"(
        {"name": "Rock", "tag": "Untagged", "position": [0, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true}]})"));
    HoldAction(true);
    Frames(10);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Collector()->currentNotes, 0);
    EXPECT_NE(Object("Rock"), nullptr);
}

TEST_F(NoteTaking, CollectWithNothingInReachDoesNothing) {
    LoadScene(NoteScene(0, 8, "win", ""));
    Frames(1);
    // Called directly, with no note in the scene, so Collect itself has to check that something is
    // in reach before it counts, plays or triggers.
    Collector()->Collect();
    Frames(1);
    EXPECT_EQ(Collector()->currentNotes, 0);
    EXPECT_EQ(Get<AudioSource>("Player")->OneShotCount(), 0);
    EXPECT_EQ(Get<Animator>("Player")->TriggerCount("Take"), 0);
}

TEST_F(NoteTaking, LookSatusFiresTheTriggerAndPlaysTheInfoClip) {
    LoadScene(NoteScene(0, 8, "win", ""));
    Frames(1);
    // It shares the "Take" trigger with taking a note but plays infoClip, here "wind", instead of
    // noteClip.
    Collector()->LookSatus();
    EXPECT_EQ(Get<Animator>("Player")->TriggerCount("Take"), 1);
    EXPECT_EQ(Get<AudioSource>("Player")->LastOneShot(), engine->GetAssets().Find<AudioClip>("wind"));
}

// ---- count and win ----

class NoteWin : public NoteCollectorTest {};

TEST_F(NoteWin, TheLabelShowsTakenSlashTotal) {
    struct Case { int current; int total; const char* label; };
    const std::array<Case, 3> cases{{{0, 8, "0/8"}, {3, 8, "3/8"}, {12, 120, "12/120"}}};
    for (const Case& c : cases) {
        // There are no notes here, so the label must be written from the starting count without a
        // pickup.
        LoadScene(NoteScene(c.current, c.total, "win", ""));
        Frames(1);
        EXPECT_EQ(Label(), c.label);
    }
}

TEST_F(NoteWin, ReachingTheTotalAsksForTheWinSceneAndLogs) {
    struct Case { int current; int total; bool wins; };
    // One note is taken in each case: 7 of 8 becomes 8 and wins, 6 of 8 becomes 7 and does not. 0
    // of 0 becomes 1, already past the total, and still wins, so a test for equality would not be
    // enough.
    const std::array<Case, 4> cases{{{7, 8, true}, {6, 8, false}, {0, 0, true}, {0, 1, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.total));
        LoadScene(NoteScene(c.current, c.total));
        // Only the difference is checked, so win lines logged by earlier cases do not count.
        const int linesBefore = WinLines();
        HoldAction(true);
        // Five frames are enough to take the note but far fewer than the 30 of the half-second
        // load delay, so the scene is still there to be inspected.
        Frames(5);
        HoldAction(false);
        EXPECT_EQ(Collector()->currentNotes, c.current + 1);
        EXPECT_EQ(WinLines() - linesBefore, c.wins ? 1 : 0);
        LoadingGame* l = Get<LoadingGame>("Player");
        EXPECT_EQ(l->scene, c.wins ? "win" : "");
        // A pending "Ready" call shows that the scene change has been asked for but has not
        // happened yet.
        EXPECT_EQ(l->IsInvoking("Ready"), c.wins);
        // The collector holds the loading component only once the total is reached; before that
        // ldg does not point to it.
        EXPECT_EQ(Collector()->ldg.Get() == l, c.wins);
    }
}

TEST_F(NoteWin, TheLastNoteEndsInTheWinScene) {
    // The win scene is "one" because this test waits for the load to happen, and one second
    // outlasts the 0.5 s delay.
    LoadScene(NoteScene(7, 8, "one"));
    HoldAction(true);
    Frames(5);
    EXPECT_EQ(Label(), "8/8");
    Seconds(1);
    EXPECT_EQ(engine->SceneName(), "one");
}

TEST_F(NoteWin, WithoutLoadingGameTheWinIsReportedAndStillLogged) {
    // Only the controller and the collector are present: no label, hand, sound, animator or
    // LoadingGame. With a total of 1, the first note already wins.
    LoadScene(R"({"objects": [
        {"name": "Player", "position": [0, 1.08, 0], "components": [
            {"type": "CharacterController"},
            {"type": "NoteCollector", "totalNotes": 1}]},
        {"name": "NoteA", "tag": "Note", "position": [0, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true}]}]})");
    HoldAction(true);
    Frames(5);
    EXPECT_EQ(Collector()->currentNotes, 1);
    EXPECT_EQ(WinLines(), 1);
    // A missing reference is logged under its field name, and the count and the win line still
    // come through.
    EXPECT_TRUE(engine->GetLog().Contains("field ldg:"));
    EXPECT_TRUE(engine->GetLog().Contains("field txtNotes:"));
}

}  // namespace
}  // namespace nw::test
