// Labels through the text engine (engine/ui/text/text_layout.h): each label is laid out when its
// text, style or box changed and keeps the result; the toolkit asks it for a label's glyphs and
// preferred size.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/text/text_layout.h"
#include "platform/ui.h"

namespace nw {

class UiText {
public:
    // Makes the text engine on first need (opening the fonts costs, and most scenes of a test
    // suite have no label); its problems go to the log once.
    using Factory = std::function<std::unique_ptr<text::TextEngine>(std::vector<std::string>& problems)>;

    // The system's font stack (text::TextEngine::Create) unless told otherwise.
    explicit UiText(Log& log);
    void SetFactory(Factory factory) {
        factory_ = std::move(factory);
        tried_ = false;
    }
    // Uses `engine` from now on (tests; nullptr: no text engine at all).
    void SetEngine(std::unique_ptr<text::TextEngine> engine);
    // The engine, made now if needed; nullptr when there is none.
    text::TextEngine* Engine();
    const text::TextEngine* EngineIfMade() const { return engine_.get(); }

    // Lays labels out for a right-to-left interface from now on.
    void SetRightToLeft(bool rightToLeft) { rightToLeft_ = rightToLeft; }
    // The style `label` is drawn in at `pixelsPerUnit` window pixels per canvas unit.
    text::TextStyle StyleOf(const Text& label, float pixelsPerUnit) const;
    // Lays `label` out in a box of `boxPixels` (window pixels) when anything changed since its
    // last layout; its lines and missing glyphs follow. nullptr without a text engine.
    const text::TextLayout* Lay(Text& label, Vec2 boxPixels, float pixelsPerUnit);
    // The size the text takes in canvas units, wrapped at `maxWidth` (0 or less: unwrapped);
    // zero without a text engine.
    Vec2 Preferred(Text& label, float maxWidth);

private:
    Log& log_;
    Factory factory_;
    std::unique_ptr<text::TextEngine> engine_;
    bool tried_ = false;
    bool rightToLeft_ = false;
};

}  // namespace nw
