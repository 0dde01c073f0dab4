// Lays out every canvas once a frame for the window's size: each object's rectangle from its
// parent's, its anchors, pivot and size, the scale of its canvas and of its Transform; layout
// groups, content-size fitters, scroll views (their content's place and their clipping) and the
// parts a slider drives. The result is a flat list of nodes in drawing order (canvases by sort
// order, parents before children) that drawing and hit-testing read. Mirrored (a right-to-left
// interface), each rectangle's horizontal placement is mirrored within its parent as it is
// placed; what layout groups, sliders and scroll views write stays in the scene's left-to-right
// terms, so they mirror with it.
#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_text.h"
#include "platform/ui.h"

namespace nw {

struct UiNode {
    Handle object;
    GameObject* live = nullptr;  // valid during the frame's layout and drawing only
    Rect local;                  // relative to the pivot, canvas units
    Rect screen;                 // window pixels
    Vec2 pivotScreen;            // window pixels
    Vec2 scale{1, 1};            // window pixels per canvas unit
    float canvasScale = 1;       // the canvas's own share of `scale`
    uint32_t clip = 0;           // index into Clips()
    bool hittable = false;       // a graphic the pointer hits, or a component taking pointer events
};

class UiLayout {
public:
    explicit UiLayout(UiText& text) : text_(text) {}

    // Lays out every enabled canvas on an active object for a window of `width` x `height`.
    void Run(World& world, int width, int height);
    bool Laid() const { return laid_; }
    void Forget() { laid_ = false; }
    // Lays out right to left from the next run on.
    void SetMirrored(bool mirrored) { mirrored_ = mirrored; }
    bool Mirrored() const { return mirrored_; }

    // The anchors, pivot and anchored position `rt` is placed by: its own, or mirrored across its
    // parent's vertical centre line.
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition;
    };
    static Placement PlacementOf(const RectTransform& rt, bool mirrored);

    const std::vector<UiNode>& Nodes() const { return nodes_; }
    const std::vector<Rect>& Clips() const { return clips_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The topmost hittable object under `screen` that its clip shows, or nullptr. Objects gone or
    // deactivated since the layout are passed over.
    GameObject* Hit(Vec2 screen) const;
    // Where `obj` was laid out, window pixels; false when it was not.
    bool ScreenRectOf(const GameObject& obj, Rect& out) const;

    // Window pixels per canvas unit for a canvas scaled by `scaler` (nullptr: 1).
    static float ScaleFor(const CanvasScaler* scaler, int width, int height);

private:
    struct Scroll {
        ScrollRect* view = nullptr;
        Handle content;
        Handle viewport;  // the scroll view's own object when it names none
        bool viewSeen = false;
        Rect viewScreen;
    };

    void LayCanvas(Canvas& canvas, int width, int height);
    void Visit(GameObject& obj, const UiNode& parent);
    UiNode Place(GameObject& obj, const UiNode& parent);
    void FitContent(GameObject& obj, RectTransform& rt, const Rect& parent);
    void PlaceScrollContent(Scroll& s, RectTransform& rt, const UiNode& parent, Vec2& pivot, const Rect& local);
    void Drive(GameObject& obj, const UiNode& node);
    void DriveGroup(GameObject& obj, const VerticalLayoutGroup& g, const UiNode& node);
    Vec2 Preferred(GameObject& obj, float width);
    Vec2 GroupPreferred(GameObject& obj, const VerticalLayoutGroup& g, float width);
    uint32_t ClipFor(GameObject& obj, const UiNode& node);
    static bool Hittable(const GameObject& obj);

    UiText& text_;
    std::vector<Canvas*> canvases_;
    std::vector<UiNode> nodes_;
    std::vector<Rect> clips_;
    std::vector<Scroll> scrolls_;
    int width_ = 0, height_ = 0;
    bool laid_ = false;
    bool mirrored_ = false;
};

}  // namespace nw
