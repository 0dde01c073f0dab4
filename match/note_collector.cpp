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
    PlayOnce(noteClip, "noteClip");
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
    PlayOnce(infoClip, "infoClip");
}

void NoteCollector::Update() {
    Text* label = txtNotes.Get();
    if (!label) {
        ReportAuthoringError("txtNotes", "needs the label that shows the count");
        return;
    }
    // Formatted in place: the label's own buffer is reused, nothing is allocated per frame.
    std::array<char, 32> buf{};
    char* end = buf.data() + buf.size();
    char* p = std::to_chars(buf.data(), end, currentNotes).ptr;
    if (p < end) *p++ = '/';
    p = std::to_chars(p, end, totalNotes).ptr;
    label->text.assign(buf.data(), p);
}

void NoteCollector::ShowHand(bool shown) {
    if (GameObject* hand = handUI.Get()) hand->SetActive(shown);
    else ReportAuthoringError("handUI", "needs the hand prompt object");
}

void NoteCollector::FireTrigger() {
    if (Animator* a = anim.Get()) a->SetTrigger(triggerName);
    else ReportAuthoringError("anim", "needs the animation controller for the note trigger");
}

void NoteCollector::PlayOnce(AudioClip* clip, const char* clipField) {
    AudioSource* s = source.Get();
    if (!s) {
        ReportAuthoringError("source", "needs the audio source for the note sounds");
    } else if (!clip) {
        ReportAuthoringError(clipField, "needs a clip");
    } else {
        s->PlayOneShot(clip, 1);
    }
}

void NoteCollector::Reflect(TypeBuilder<NoteCollector>& t) {
    NW_FIELD(t, source);
    NW_FIELD(t, noteClip);
    NW_FIELD(t, infoClip);
    NW_FIELD(t, anim);
    NW_FIELD(t, triggerName);
    NW_FIELD(t, handUI);
    NW_FIELD(t, tempNote, FieldAccess::Runtime);
    // A scene may start the count above zero (a shorter hunt).
    NW_FIELD(t, currentNotes);
    NW_FIELD(t, totalNotes);
    NW_FIELD(t, txtNotes);
    NW_FIELD(t, sceneWinName);
    NW_FIELD(t, ldg, FieldAccess::Runtime);
    NW_METHOD(t, Collect);
    NW_METHOD(t, LookSatus);
}

}  // namespace nw
