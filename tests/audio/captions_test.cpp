// Captions on a small HUD: a sound of a captioned source shows its text on a line with the mark
// of its side, which follows the player's turning; repeats keep one line; the settings switch
// them off (clearing them), size them and take the box away; muted and silent sources and
// unknown caption names show nothing. And on the forest's own HUD every caption text, in every
// language and at the largest size, fits its line on one row with every glyph drawn.
#include "audio/captions.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/audio.h"
#include "platform/prefs.h"
#include "settings/language.h"
#include "settings/preference_keys.h"
#include "settings/translation.h"
#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Builds a small HUD from scene text, plays one-shots on its captioned sources, runs frames and
// reads the result from the caption lines' text, marks, colour and active state. Settings go
// through the preference store, as they would in the game, and are picked up on the next frame.
// The same object paths appear in the scene text and in the fixture's lookups, so renaming an
// object means changing both. The last test leaves this HUD aside and puts each text straight onto
// a line of the forest scene.
std::string Line(int n) {
    const std::string base = "Canvas/Captions/Line " + std::to_string(n);
    auto label = [](const char* name) {
        return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Text"}]})";
    };
    return R"({"name": "Line )" + std::to_string(n) + R"(", "components": [{"type": "RectTransform"},
        {"type": "Image", "color": [0, 0, 0, 1]},
        {"type": "CaptionLine", "box": ")" + base + R"(:Image", "label": ")" + base + R"(/Text:Text",
         "leftMark": ")" + base + R"(/Left:Text", "rightMark": ")" + base + R"(/Right:Text"}],
        "children": [)" + label("Text") + ", " + label("Left") + ", " + label("Right") + "]}";
}

// The figure stands 10 m to the left of an unturned ear and 1 m ahead, well inside the left
// quarter. Breath has neither a position nor a spatialBlend, for the case without a side. "Static
// hiss" is deliberately absent from `texts`, which makes Radio the source with an unknown caption.
const std::string kHud = R"({"objects": [
    {"name": "Ear", "components": [{"type": "AudioListener"}]},
    {"name": "Figure", "position": [-10, 0, 1], "components": [{"type": "AudioSource", "playOnAwake": false,
        "spatialBlend": 1, "caption": "Footsteps"}]},
    {"name": "Breath", "components": [{"type": "AudioSource", "playOnAwake": false, "caption": "Heavy breathing"}]},
    {"name": "Radio", "components": [{"type": "AudioSource", "playOnAwake": false, "caption": "Static hiss"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Captions", "components": [{"type": "RectTransform"},
            {"type": "Captions", "view": "Ear", "texts": ["Footsteps", "Heavy breathing"], "hold": 1, "fade": 0.5,
             "lines": ["Canvas/Captions/Line 1:CaptionLine", "Canvas/Captions/Line 2:CaptionLine"]}],
         "children": [)" + Line(1) + ", " + Line(2) + "]}]}]}";

class CaptionsTest : public EngineTest {
protected:
    CaptionsTest() : EngineTest(NW_GAME_DIR) {}
    // Captions are switched on before the scene loads, so its first frame already sees the
    // setting. Every source plays the same clip; the caption comes from the source, not from the
    // clip.
    void SetUp() override {
        EngineTest::SetUp();
        prefkeys::WriteInt(prefkeys::kAudioCaptions, 1);
        LoadScene(kHud);
        Frames(1);
        step = engine->GetAssets().Find<AudioClip>("step grass 1");
        ASSERT_NE(step, nullptr);
    }
    AudioSource& Source(const char* path) { return *Get<AudioSource>(path); }
    CaptionLine& LineAt(int n) { return *Get<CaptionLine>("Canvas/Captions/Line " + std::to_string(n)); }
    bool Shown(int n) { return Object("Canvas/Captions/Line " + std::to_string(n))->ActiveSelf(); }
    const std::string& TextOf(int n) { return LineAt(n).label.Get()->text; }
    // The sound is played before the frames run, since a caption reaches its line only when a
    // frame is processed.
    void Step(int frames = 1) {
        Source("Figure").PlayOneShot(step);
        Frames(frames);
    }
    void Face(float yawDegrees) { Object("Ear")->GetTransform().SetRotation(Quat::Euler(0, yawDegrees, 0)); }
    AudioClip* step = nullptr;
};

TEST_F(CaptionsTest, AStepShowsItsCaptionWithTheSideItCameFromAndTurningMovesTheMark) {
    EXPECT_FALSE(Shown(1));
    Step();
    ASSERT_TRUE(Shown(1));
    EXPECT_EQ(TextOf(1), "Footsteps");
    struct Turn {
        float yaw;
        CaptionSide side;
        const char* left;
        const char* right;
    };
    // The figure is towards -x. Yaw 90 looks along +x and has it behind, yaw -90 looks straight at
    // it. Behind is marked on both ends of the line, ahead on neither.
    const Turn turns[] = {{0, CaptionSide::Left, "\u25C0", ""},
                          {180, CaptionSide::Right, "", "\u25B6"},
                          {90, CaptionSide::Behind, "\u25BC", "\u25BC"},
                          {-90, CaptionSide::Ahead, "", ""}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.yaw);
        Face(t.yaw);
        Frames(1);  // no new sound: the side of the last one follows the turn
        EXPECT_EQ(LineAt(1).side, t.side);
        EXPECT_EQ(LineAt(1).leftMark.Get()->text, t.left);
        EXPECT_EQ(LineAt(1).rightMark.Get()->text, t.right);
    }
    EXPECT_FALSE(Shown(2));
}

TEST_F(CaptionsTest, StepsThatRepeatKeepOneLineAndItGoesAfterTheLast) {
    for (int i = 0; i < 12; ++i) Step(30);  // six seconds of steps, every half second
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    // The step lasts 0.45 s, then 1 s held and 0.5 s of fade.
    Frames(60);
    // The last Step already ran 30 frames after its sound, so 1.5 s have passed: 0.05 s into a
    // fade that runs from 1.45 s to 1.95 s.
    ASSERT_TRUE(Shown(1));
    EXPECT_LT(LineAt(1).label.Get()->color.a, 1);
    EXPECT_GT(LineAt(1).label.Get()->color.a, 0);
    // This reaches 2 s after the last step, just past the end of the fade.
    Frames(30);
    EXPECT_FALSE(Shown(1));
}

TEST_F(CaptionsTest, ASoundHeardFromNowhereHasNoMarkAndTheLinesKeepTheirOrder) {
    Step();
    Source("Breath").PlayOneShot(step);
    // The repeated step refreshes the first line and must not move it below the breathing.
    Step();
    Frames(1);
    EXPECT_EQ(TextOf(1), "Footsteps");
    EXPECT_EQ(TextOf(2), "Heavy breathing");
    EXPECT_EQ(LineAt(2).side, CaptionSide::Unplaced);
    EXPECT_EQ(LineAt(2).leftMark.Get()->text, "");
    EXPECT_EQ(LineAt(2).rightMark.Get()->text, "");
}

TEST_F(CaptionsTest, TurningCaptionsOffRemovesThemAndWhatPlayedMeanwhileIsNotShownLater) {
    Step();
    ASSERT_TRUE(Shown(1));
    prefkeys::WriteInt(prefkeys::kAudioCaptions, 0);
    Frames(1);
    EXPECT_FALSE(Shown(1));
    // This sound lasts 0.45 s and is still playing when captions come back a frame later, yet it
    // must not turn up then.
    Step();
    EXPECT_FALSE(Shown(1));
    prefkeys::WriteInt(prefkeys::kAudioCaptions, 1);
    Frames(1);
    EXPECT_FALSE(Shown(1));
    Step();
    EXPECT_TRUE(Shown(1));
}

TEST_F(CaptionsTest, SizeBackgroundAndLanguageFollowTheStore) {
    struct Case {
        int size, background, language;
        float fontSize;
        bool box;
    };
    // Sizes 0, 1 and 2 give 22, 28 and 36; a stored 7 is out of range and is held to the largest.
    // The language is an index into the translation's texts.
    const Case cases[] = {{0, 1, 0, 22, true}, {2, 0, 4, 36, false}, {1, 1, 9, 28, true}, {7, 1, 0, 36, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size * 100 + c.language);
        prefkeys::WriteInt(prefkeys::kAudioCaptionSize, c.size);
        prefkeys::WriteInt(prefkeys::kAudioCaptionBackground, c.background);
        prefkeys::WriteInt(prefkeys::kLanguage, c.language);
        // Playing again in each round keeps the line live and runs the frame that applies the new
        // settings.
        Step();
        const Text& label = *LineAt(1).label.Get();
        EXPECT_EQ(label.fontSize, c.fontSize);
        EXPECT_EQ(label.text, engine->GetAssets().Find<Translation>("Footsteps")->texts[static_cast<size_t>(c.language)]);
        EXPECT_EQ(LineAt(1).box.Get()->color.a > 0, c.box);
    }
}

TEST_F(CaptionsTest, MutedOrSilentSourcesAndUnknownCaptionsShowNothing) {
    struct Case {
        const char* what;
        bool mute;
        float volume;
        float scale;
        bool shown;
    };
    // Only a loudness of zero hides a caption: the last case plays at 0.05 x 0.5 = 0.025 and is
    // still shown.
    const Case cases[] = {{"muted", true, 1, 1, false},    {"volume 0", false, 0, 1, false},
                          {"scaled to 0", false, 1, 0, false}, {"quiet but heard", false, 0.05f, 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case, so that neither a line still on show nor the last case's
        // mute and volume carries over.
        LoadScene(kHud);
        Frames(1);
        AudioSource& s = Source("Figure");
        s.mute = c.mute;
        s.volume = c.volume;
        s.PlayOneShot(step, c.scale);
        Frames(1);
        EXPECT_EQ(Shown(1), c.shown);
    }
    // Only log lines written from here on are counted.
    const size_t before = engine->GetLog().Lines().size();
    for (int i = 0; i < 3; ++i) {
        Source("Radio").PlayOneShot(step);
        Frames(1);
    }
    EXPECT_FALSE(Shown(2));
    int told = 0;
    const auto& lines = engine->GetLog().Lines();
    for (size_t i = before; i < lines.size(); ++i) told += lines[i].find("no caption named \"Static hiss\"") != std::string::npos;
    EXPECT_EQ(told, 1);
}

// The forest's own HUD: each caption at the largest size, in each language, on one row of its
// line, every glyph drawn, marks included.
class ForestCaptionsTest : public EngineTest {
protected:
    ForestCaptionsTest() : EngineTest(NW_GAME_DIR) {}
};

TEST_F(ForestCaptionsTest, EveryCaptionFitsItsLineInEveryLanguage) {
    // The size is set before the scene loads, because the widths compared below depend on it.
    engine->Render().width = 1280;
    engine->Render().height = 720;
    std::string problem;
    ASSERT_TRUE(engine->LoadSceneNow("forest", problem)) << problem;
    Frames(1);
    Captions* captions = Get<Captions>("Canvas/Captions");
    ASSERT_NE(captions, nullptr);
    // Left enabled, the component would write its own state over the line on each frame.
    captions->SetEnabled(false);  // the line shows what the test puts on it
    ASSERT_FALSE(captions->texts.empty());
    CaptionLine* line = captions->lines.front().Get();
    ASSERT_NE(line, nullptr);
    const RectTransform* area = Get<RectTransform>("Canvas/Captions");
    // Takes the last entry as the largest, so `sizes` must run from small to large.
    const float largest = captions->sizes.back();
    for (const Translation* t : captions->texts) {
        ASSERT_NE(t, nullptr);
        for (size_t language = 0; language < kLanguageNames.size(); ++language) {
            SCOPED_TRACE(t->name + " in " + std::string(kLanguageNames[language]));
            // Behind fills both marks, which makes the line as wide as it gets. A translation with
            // fewer texts than there are languages makes at() throw, which fails the test.
            line->Show(t->texts.at(language), CaptionSide::Behind, 1, largest, true);
            // The row count and widths are read only after a frame has laid out the new text.
            Frames(1);
            const Text& label = *line->label.Get();
            const RectTransform* box = line->GetComponent<RectTransform>();
            EXPECT_EQ(label.LineCount(), 1);
            // Half a unit of slack allows for rounding in the layout.
            EXPECT_LE(box->Width(), area->Width() + 0.5f);
            EXPECT_EQ(label.MissingGlyphs(), 0);
            EXPECT_EQ(line->leftMark.Get()->MissingGlyphs(), 0);
        }
    }
}

}  // namespace
}  // namespace nw::test
