// CaptionedSoundLog: serials count up from 1, the last kKept sounds are found and older ones are
// not, a long caption name is cut at the record's capacity; and a source records only what can
// be heard (a caption, enabled on an active object, not muted, above silence).
#include "engine/audio/captioned_sound_log.h"

#include <gtest/gtest.h>

#include <string>

#include "support/engine_fixture.h"

namespace nw::test {
namespace {

// Overfills a local log by five sounds and probes both edges of the window it keeps. Newest() is 0
// before the first Record, so serial 0 means no sound and Find(0) must give null.
TEST(CaptionedSoundLog, KeepsTheLastSoundsBySerial) {
    CaptionedSoundLog log;
    EXPECT_EQ(log.Newest(), 0u);
    EXPECT_EQ(log.Find(0), nullptr);
    EXPECT_EQ(log.Find(1), nullptr);
    const int kept = CaptionedSounds::kKept;
    // The x position carries the loop counter, which equals the serial, so a lookup that returned
    // another sound's slot would show up in the position check below.
    for (int i = 1; i <= kept + 5; ++i) log.Record("Footsteps", Handle{7, 1}, {static_cast<float>(i), 0, 0}, true, 0.5f);
    EXPECT_EQ(log.Newest(), static_cast<uint64_t>(kept + 5));
    struct Case {
        uint64_t serial;
        bool found;
    };
    // After kept + 5 records, serials 6 to kept + 5 remain: 5 is the last one dropped, 6 the
    // oldest kept, and kept + 6 has not been recorded yet.
    const Case cases[] = {{5, false}, {6, true}, {static_cast<uint64_t>(kept + 5), true}, {static_cast<uint64_t>(kept + 6), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        const CaptionedSound* s = log.Find(c.serial);
        ASSERT_EQ(s != nullptr, c.found);
        // A null that gets past the assert is an expected miss, with no fields to check.
        if (!s) continue;
        EXPECT_EQ(s->serial, c.serial);
        EXPECT_FLOAT_EQ(s->position.x, static_cast<float>(c.serial));
        EXPECT_EQ(s->Caption(), "Footsteps");
    }
    const std::string longName(CaptionedSound::kNameCapacity + 10, 'x');
    log.Record(longName, Handle{7, 1}, {}, false, 1);
    EXPECT_EQ(log.Find(log.Newest())->Caption(), longName.substr(0, CaptionedSound::kNameCapacity));
}

class CaptionedSourceTest : public EngineTest {};

// Each one-shot is judged by how far the newest serial moves, so sounds already in the log don't
// matter. Play() is then checked for the details it records.
TEST_F(CaptionedSourceTest, ASourceRecordsWhatCanBeHeard) {
    LoadScene(R"({"objects": [{"name": "S", "position": [1, 2, 3], "components": [
        {"type": "AudioSource", "playOnAwake": false, "spatialBlend": 1, "pitch": 2, "caption": "Footsteps"}]}]})");
    Frames(1);
    auto* s = Get<AudioSource>("S");
    auto* clip = engine->GetAssets().Find<AudioClip>("ui click");
    ASSERT_NE(clip, nullptr);
    struct Case {
        const char* what;
        const char* caption;
        bool mute;
        bool enabled;
        float volume;
        float scale;
        bool recorded;
    };
    // Each row after the first changes one input of the "heard" row, so a wrong result points to a
    // single condition.
    const Case cases[] = {
        {"heard", "Footsteps", false, true, 1, 1, true},
        {"no caption", "", false, true, 1, 1, false},
        {"muted", "Footsteps", true, true, 1, 1, false},
        {"disabled", "Footsteps", false, false, 1, 1, false},
        {"silent", "Footsteps", false, true, 0, 1, false},
        {"scaled to silence", "Footsteps", false, true, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->caption = c.caption;
        s->mute = c.mute;
        s->SetEnabled(c.enabled);
        s->volume = c.volume;
        const uint64_t before = CaptionedSounds::Newest();
        s->PlayOneShot(clip, c.scale);
        EXPECT_EQ(CaptionedSounds::Newest(), before + (c.recorded ? 1 : 0));
    }
    s->SetEnabled(true);
    s->caption = "Footsteps";
    s->mute = false;
    s->volume = 1;
    // PlayOneShot is handed its clip, while Play() takes it from this field, which the scene left
    // unset.
    s->clip = clip;
    s->Play();
    const CaptionedSound* played = CaptionedSounds::Find(CaptionedSounds::Newest());
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->source, s->GetHandle());
    EXPECT_TRUE(played->placed);
    EXPECT_FLOAT_EQ(played->position.y, 2);
    EXPECT_FLOAT_EQ(played->length, clip->length / 2);  // at twice the pitch
}

// The object loads inactive, so the frame passes before its source may start. No frame runs after
// SetActive(true), so the sound must be recorded within that call.
TEST_F(CaptionedSourceTest, ASourceThatStartsOnActivationRecordsItsSound) {
    LoadScene(R"({"objects": [{"name": "Screamer", "active": false, "components": [
        {"type": "AudioSource", "clip": "ui click", "playOnAwake": true, "caption": "Scream"}]}]})");
    Frames(1);
    const uint64_t before = CaptionedSounds::Newest();
    Object("Screamer")->SetActive(true);
    // This must assert, because the next line dereferences what Find returns for that serial.
    ASSERT_EQ(CaptionedSounds::Newest(), before + 1);
    EXPECT_EQ(CaptionedSounds::Find(before + 1)->Caption(), "Scream");
}

}  // namespace
}  // namespace nw::test
