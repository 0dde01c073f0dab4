// Picks up the notes lying in the world: shows the hand prompt while a note is in reach, takes it
// while "Action" is held, shows the count as "3/8" and asks for the win scene at the last one.
#pragma once

#include <array>
#include <string>

#include "match/loading_game.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace nw {

class NoteCollector : public Component {
public:
    Ref<AudioSource> source;
    AudioClip* noteClip = nullptr;  // played when a note is taken
    AudioClip* infoClip = nullptr;  // played by LookSatus
    Ref<Animator> anim;
    std::string triggerName;        // fired by Collect and LookSatus
    Ref<GameObject> handUI;         // the prompt shown while a note is in reach
    Ref<Transform> tempNote;        // the note in reach, if any
    int currentNotes = 0;
    int totalNotes = 8;
    Ref<Text> txtNotes;
    std::string sceneWinName = "win";
    Ref<LoadingGame> ldg;

    // Takes the note in reach; nothing without one, so a held button cannot count twice.
    void Collect();
    void LookSatus();
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Update() override;

    static void Reflect(TypeBuilder<NoteCollector>& t);

private:
    void ShowHand(bool shown);
    void FireTrigger();
    // Plays the clip held by the field `Clip` on the note source.
    template <auto Clip>
    void PlayOnce();
};

}  // namespace nw
