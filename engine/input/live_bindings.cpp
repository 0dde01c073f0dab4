/*
 * Holds the set of bindings in play, built from the defaults with the player's file read over
 * them. A rebind runs from Listen, which names a slot, to Offer, which assigns the next fitting
 * press to it; Changed then counts the new version and writes the file. The version also moves
 * when a wait starts, stops or is cancelled.
 */
#include "engine/input/live_bindings.h"

#include "engine/input/bindings_file.h"

namespace nw {

void LiveBindings::UsePlayerFile(std::string path, Log& log) {
    playerFile_ = std::move(path);
    log_ = &log;
    ReadPlayerFile();
}

void LiveBindings::SetDefaults(const InputBindings& defaults) {
    // An equal set changes nothing, so the player's live changes and the version stay as they are.
    if (defaults == defaults_) return;
    defaults_ = defaults;
    // Set before the file is read, because ReadPlayerFile leaves the live set alone when there is
    // no file or it cannot be used.
    live_ = defaults_;
    ReadPlayerFile();
    ++version_;
}

void LiveBindings::ReadPlayerFile() {
    if (playerFile_.empty()) return;
    std::string problem;
    // Read into a separate set, so a failed read cannot leave the live one half changed.
    InputBindings read;
    if (ReadUserBindings(playerFile_, defaults_, read, problem)) {
        live_ = std::move(read);
        ++version_;
    } else if (!problem.empty() && log_) {
        log_->Write(Log::Level::Error, "input bindings " + playerFile_ + ": " + problem + "; the shipped bindings are used");
    }
}

bool LiveBindings::Listen(std::string_view slot) {
    // An unknown slot leaves a wait already under way untouched.
    if (!FindSlot(live_, slot)) return false;
    listening_ = slot;
    ++version_;
    return true;
}

void LiveBindings::StopListening() {
    if (listening_.empty()) return;
    listening_.clear();
    ++version_;
}

bool LiveBindings::Offer(const BoundInput& press) {
    if (listening_.empty()) return false;
    const bool cancel = (press.kind == BoundKind::Key && press.code == SDL_SCANCODE_ESCAPE) ||
                        (press.kind == BoundKind::PadButton && press.code == SDL_CONTROLLER_BUTTON_BACK);
    if (cancel) {
        listening_.clear();
        ++version_;
        return true;
    }
    // Looked up again because SetDefaults may have replaced the live set since Listen.
    const std::optional<BindingSlot> slot = FindSlot(live_, listening_);
    if (!slot) {
        listening_.clear();
        return false;
    }
    // A control this binding cannot hold is swallowed and the wait goes on; a mouse move still
    // moves the pointer.
    if (!Assign(live_, *slot, press)) return press.kind != BoundKind::MouseMotion;
    listening_.clear();
    Changed();
    return true;
}

void LiveBindings::Reset(std::string_view slot) {
    const std::optional<BindingSlot> s = FindSlot(live_, slot);
    if (!s) return;
    ResetSlot(live_, defaults_, *s);
    Changed();
}

void LiveBindings::ResetAll() {
    // Only axes and buttons go back to the defaults; a waiting rebind ends too.
    live_.axes = defaults_.axes;
    live_.buttons = defaults_.buttons;
    listening_.clear();
    Changed();
}

BindingName LiveBindings::Name(std::string_view slot, InputFamily side) const {
    const std::optional<BindingSlot> s = FindSlot(live_, slot);
    if (!s) return {};
    const std::vector<BoundInput> inputs = SideInputs(live_, *s, side);
    if (inputs.empty()) return {};
    // The first input on that side stands for the slot.
    return {inputs.front().kind, InputWord(inputs.front()), KeyLabel(inputs.front())};
}

void LiveBindings::Changed() {
    // Counted before the file is tried, so the change is in force even if it cannot be kept.
    ++version_;
    if (playerFile_.empty()) return;
    if (auto error = WriteUserBindings(playerFile_, live_, defaults_); error && log_) {
        log_->Write(Log::Level::Error, "input bindings " + playerFile_ + " not kept: " + *error +
                                           "; the change lasts until the game ends");
    }
}

}  // namespace nw
