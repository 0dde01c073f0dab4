#include "match/note_collector.h"

#include <charconv>

#include "match/tags.h"
#include "platform/application.h"
#include "platform/input.h"

namespace nw {

namespace {
bool IsNote(const Collider& c) { return c.GetGameObject().CompareTag(tags::kNote); }
}  // namespace

void NoteCollector::OnTriggerEnter(Collider& other) {
    if (!IsNote(other)) return;
    // Of overlapping notes the one entered last is the one in reach.
    tempNote = &other.GetTransform();
    ShowHand(true);
}

void NoteCollector::OnTriggerExit(Collider& other) {
    if (!IsNote(other)) return;
    tempNote.Reset();
    ShowHand(false);
}

void NoteCollector::OnTriggerStay(Collider& other) {
    // The held state, not the press: walking into a note with the button down takes it.
    if (IsNote(other) && Input::GetButton("Action")) Collect();
}

void NoteCollector::Collect() {
    Transform* note = tempNote.Get();
    if (!note) return;
    FireTrigger();
    PlayOnce<&NoteCollector::noteClip>();
    Scene::Destroy(note->GetGameObject());
    tempNote.Reset();
    ShowHand(false);
    ++currentNotes;
    // Greater-or-equal: notes taken while the win is pending each ask again.
    if (currentNotes >= totalNotes) {
        ldg = GetComponent<LoadingGame>();
        if (LoadingGame* l = ldg.Get()) l->Loading(sceneWinName);
        else ReportAuthoringError("ldg", "needs a LoadingGame on the same object");
        Debug::Log("You Win!");
    }
}

void NoteCollector::LookSatus() {
    FireTrigger();
    PlayOnce<&NoteCollector::infoClip>();
}

void NoteCollector::Update() {
    Text* label = Require<&NoteCollector::txtNotes>();
    if (!label) return;
    // Formatted in place: the label's own buffer is reused, nothing is allocated per frame.
    std::array<char, 32> buf{};
    char* end = buf.data() + buf.size();
    char* p = std::to_chars(buf.data(), end, currentNotes).ptr;
    if (p < end) *p++ = '/';
    p = std::to_chars(p, end, totalNotes).ptr;
    label->text.assign(buf.data(), p);
}

void NoteCollector::ShowHand(bool shown) {
    if (GameObject* hand = Require<&NoteCollector::handUI>()) hand->SetActive(shown);
}

void NoteCollector::FireTrigger() {
    if (Animator* a = Require<&NoteCollector::anim>()) a->SetTrigger(triggerName);
}

template <auto Clip>
void NoteCollector::PlayOnce() {
    AudioSource* s = Require<&NoteCollector::source>();
    if (!s) return;
    if (AudioClip* clip = Require<Clip>()) s->PlayOneShot(clip, 1);
}

void NoteCollector::Reflect(TypeBuilder<NoteCollector>& t) {
    NW_FIELD(t, source, Required("needs the audio source for the note sounds"));
    NW_FIELD(t, noteClip, Required("needs a clip"));
    NW_FIELD(t, infoClip, Required("needs a clip"));
    NW_FIELD(t, anim, Required("needs the animation controller for the note trigger"));
    NW_FIELD(t, triggerName);
    NW_FIELD(t, handUI, Required("needs the hand prompt object"));
    NW_FIELD(t, tempNote, FieldAccess::Runtime);
    // A scene may start the count above zero (a shorter hunt).
    NW_FIELD(t, currentNotes);
    NW_FIELD(t, totalNotes);
    NW_FIELD(t, txtNotes, Required("needs the label that shows the count"));
    NW_FIELD(t, sceneWinName);
    NW_FIELD(t, ldg, FieldAccess::Runtime);
    NW_METHOD(t, Collect);
    NW_METHOD(t, LookSatus);
}

}  // namespace nw
