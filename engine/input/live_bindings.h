// The bindings in play: the shipped set (the defaults), the player's changes over it, the
// player's file they are kept in, and the wait for the next press that a rebind starts. The
// engine's input state owns it; the device layer reads it every frame and offers it presses
// while a rebind waits, and a script's keyboard does the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/binding_slots.h"
#include "engine/input/input_bindings.h"

namespace nw {

class LiveBindings {
public:
    LiveBindings() : defaults_(DefaultBindings()), live_(defaults_) {}

    // The player's file (empty: none, changes last for the run only); read at once over the
    // defaults. A damaged file is one line in `log` and the defaults play; it is left as it is
    // until the player's next change replaces it.
    void UsePlayerFile(std::string path, Log& log);
    // The shipped set, when it differs from the built-in one: the player's file is read over it
    // again.
    void SetDefaults(const InputBindings& defaults);
    const std::string& PlayerFile() const { return playerFile_; }

    const InputBindings& Get() const { return live_; }
    const InputBindings& Defaults() const { return defaults_; }
    unsigned Version() const { return version_; }

    bool Listen(std::string_view slot);
    void StopListening();
    const std::string& Listening() const { return listening_; }
    // A press from a device or a script: true when the wait took it (bound, refused while the wait
    // goes on, or the wait cancelled by Escape or the pad's Back), so nothing else sees it. A mouse
    // move is taken only when it binds.
    bool Offer(const BoundInput& press);

    void Reset(std::string_view slot);
    void ResetAll();
    BindingName Name(std::string_view slot, InputFamily side) const;
    bool Has(std::string_view slot) const { return FindSlot(live_, slot).has_value(); }
    bool Conflicts(std::string_view slot, InputFamily side) const { return SlotConflicts(live_, slot, side); }

private:
    void ReadPlayerFile();
    // A new live set: counted, and kept in the player's file.
    void Changed();

    InputBindings defaults_;
    InputBindings live_;
    std::string playerFile_;
    Log* log_ = nullptr;
    std::string listening_;
    unsigned version_ = 0;
};

}  // namespace nw
