// The interface toolkit, implemented by engine/ui/: canvases drawn over the game, layout
// rectangles, widgets (labels, images, buttons, sliders, scroll views, the on-screen joystick),
// the current selection, and the pointer events a component can take.
//
// Units: a canvas's layout works in canvas units, which its CanvasScaler maps to window pixels.
// Positions follow the screen's axes: x to the right, y up. Screen positions (pointer events) are
// window pixels with the origin at the bottom-left, as Input::MousePosition gives them.
//
// The toolkit lays every canvas out once a frame, before drawing, and delivers pointer and
// navigation events at the frame's input step; what a component reads of a rectangle (its size,
// its screen rectangle, the local position of its Transform) is the last layout's.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui_event.h"

namespace nw {

template <class T>
class TypeBuilder;

// A rectangle: (x, y) its lower-left corner, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float XMin() const { return x; }
    float XMax() const { return x + width; }
    float YMin() const { return y; }
    float YMax() const { return y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// ---- events ----

// Which interface events a component takes (Component::InterfaceEvents returns a mask of these).
namespace UiEvents {
enum : uint32_t {
    PointerEnter = 1u << 0,
    PointerExit = 1u << 1,
    PointerDown = 1u << 2,
    PointerUp = 1u << 3,
    PointerClick = 1u << 4,
    BeginDrag = 1u << 5,
    Drag = 1u << 6,
    EndDrag = 1u << 7,
    Scroll = 1u << 8,
    Select = 1u << 9,
    Deselect = 1u << 10,
    Submit = 1u << 11,
    Cancel = 1u << 12,
    // Dragging starts with the first movement instead of past the drag threshold (a stick).
    DragAtOnce = 1u << 13,
};
}  // namespace UiEvents

// One pointer's event. Pointer-up goes to the object that took the pointer-down, and a click to
// it as well when the pointer is let go over it; a drag goes to the object that took its start.
struct PointerEventData {
    // Touches have ids 0 and up (their number in the touch list's numbering); mouse buttons have
    // negative ids: -1 left, -2 right, -3 middle.
    int pointerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 delta;          // pixels moved since this pointer's previous frame
    Vec2 pressPosition;  // where the press began
    Vec2 scrollDelta;    // wheel notches of a scroll event, y up
};

// The current selection: the one widget that navigation, submit and cancel act on.
namespace EventSystem {
// The selected object, or nullptr (none, or it is gone).
GameObject* CurrentSelectedGameObject();
// Makes `obj` the selection (nullptr: none). The old selection gets its deselect event, then the
// new one its select event; selecting the current selection again does nothing.
void SetSelectedGameObject(GameObject* obj);
}  // namespace EventSystem

// ---- direction ----

// Which way the interface reads. Scenes are written left to right; RightToLeft mirrors them as
// they are laid out: every RectTransform's horizontal anchors, pivot and anchored x within its
// parent (so rows and layout groups start at the right), text alignment Left and Right mean the
// start and end of this direction (a number in a row sits at the row's end whatever its script),
// and paragraphs with no letters of their own read this way; sliders run from the right; pointers,
// the automatic navigation and left and right on a slider follow what is shown, and a scene's
// selectOnLeft and selectOnRight name the start and end neighbours. Pictures are not flipped. The
// game sets it from the player's language; it holds until set again.
enum class LayoutDirection { LeftToRight, RightToLeft };
template <>
struct EnumNames<LayoutDirection> {
    static constexpr std::array names{"LeftToRight", "RightToLeft"};
};

namespace Interface {
void SetLayoutDirection(LayoutDirection direction);
LayoutDirection GetLayoutDirection();
}  // namespace Interface

// ---- layout ----

// A widget's layout rectangle: where it sits in its parent's rectangle. The anchors are fractions
// of the parent's rectangle (0..1, from its lower-left corner); the pivot a fraction of this one.
// With both anchors at one point, `anchoredPosition` is the pivot's offset from that point and
// `sizeDelta` the size; with anchors apart, `sizeDelta` is how much larger than the anchors' span
// this rectangle is. Its scale is the object's Transform local scale (x and y), about the pivot.
// An object under a canvas without a RectTransform fills its parent.
//
// Each layout writes the object's Transform local position: the pivot relative to the parent's
// pivot, in canvas units.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    // Placed as written in a right-to-left interface too: for what stands for a side of the world
    // rather than of the reading (the mark beside a caption for a sound on the player's left).
    bool keepLeftToRight = false;

    // The rectangle relative to the pivot, canvas units (the last layout's).
    const Rect& GetRect() const { return rect_; }
    float Width() const { return rect_.width; }
    float Height() const { return rect_.height; }
    // Where it was drawn, window pixels, after every scale (the last layout's).
    const Rect& ScreenRect() const { return screen_; }

    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    friend class UiLayout;
    Rect rect_;
    Rect screen_;
};

// The root of an interface drawn over the game, after the image effects, at the window's native
// resolution. Canvases draw in `sortingOrder` (higher on top; equal ones in creation order).
class Canvas : public Component {
public:
    int sortingOrder = 0;
    // Window pixels per canvas unit at the last layout.
    float ScaleFactor() const { return scaleFactor_; }
    static void Reflect(TypeBuilder<Canvas>& t);

private:
    friend class UiLayout;
    float scaleFactor_ = 1;
};

// How a canvas on the same object maps canvas units to pixels. ScaleWithScreenSize scales the
// reference resolution to the window, matching its width (`matchWidthOrHeight` 0), its height (1)
// or a blend of the two in between (logarithmic, so 0.5 on a window twice as wide and as high as
// the reference scales by 2). ConstantPixelSize uses `scaleFactor` whatever the window.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::array names{"ConstantPixelSize", "ScaleWithScreenSize"};
};

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;  // 0 width .. 1 height
    static void Reflect(TypeBuilder<CanvasScaler>& t);
};

// Stacks its children from the top, each below the one before, inside its padding (canvas
// units). It controls their width (the inner width, or their preferred width) and their height
// (their preferred height) as asked; a child with a LayoutElement that ignores layout is left
// alone. Children are placed at the horizontal side `childAlignment` names.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array names{"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

class VerticalLayoutGroup : public Component {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
};

// A child's wishes to its layout group: its preferred size (below 0: none, the rectangle's own
// size counts) or to be left out.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
    static void Reflect(TypeBuilder<LayoutElement>& t);
};

// Sizes its own rectangle to its preferred size along each axis asked for: the size of its layout
// group's children with padding and spacing, a label's text, or a LayoutElement's wish.
enum class FitMode { Unconstrained, PreferredSize };
template <>
struct EnumNames<FitMode> {
    static constexpr std::array names{"Unconstrained", "PreferredSize"};
};

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    static void Reflect(TypeBuilder<ContentSizeFitter>& t);
};

// ---- graphics ----

// What every drawn widget has: a colour (multiplied into its picture) and whether the pointer hits
// it (a hit goes to the object, and up to the nearest ancestor that takes the event).
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

// A picture: the rectangle filled with `color`, or one of the toolkit's generated sprites tinted by
// it. Sprites: "panel" (rounded corners; Sliced keeps them at their size whatever the rectangle),
// "circle", "ring", "hand" (the hand prompt) and the gamepad buttons of both prompt families,
// "XBX A", "XBX B", "XBX X", "XBX Y", "PS cross", "PS circle", "PS square", "PS triangle".
enum class ImageType { Simple, Sliced };
template <>
struct EnumNames<ImageType> {
    static constexpr std::array names{"Simple", "Sliced"};
};

class Image : public Graphic {
public:
    std::string sprite;  // empty: a plain rectangle
    ImageType imageType = ImageType::Simple;  // ("type" names the component in scene files)
    static void Reflect(TypeBuilder<Image>& t);
};

// Pixels the engine hands to a RawImage (the video player's frames): RGBA, rows from the top.
// Whoever fills it raises `version` after each change, so the drawing backend uploads it again.
struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    uint64_t version = 0;
};

// A picture of a texture the engine hands over; nothing (not even `color`) is drawn without one.
class RawImage : public Graphic {
public:
    std::shared_ptr<const PixelBuffer> texture;
    static void Reflect(TypeBuilder<RawImage>& t);
};

// A text label. `text` may carry colour markup: <color=red>word</color>, <color=#rrggbb>,
// <color=#rrggbbaa>. `fontSize` is the em size in canvas units. Lines too long for the rectangle
// wrap at break opportunities (Wrap) or run on (Overflow; aligned in the rectangle all the same);
// text taller than the rectangle shows (Overflow) or is cut at its edge (Truncate, which also cuts
// a line run on past a side). Labels let the pointer through unless asked.
enum class HorizontalWrapMode { Wrap, Overflow };
template <>
struct EnumNames<HorizontalWrapMode> {
    static constexpr std::array names{"Wrap", "Overflow"};
};
enum class VerticalWrapMode { Truncate, Overflow };
template <>
struct EnumNames<VerticalWrapMode> {
    static constexpr std::array names{"Truncate", "Overflow"};
};

struct TextLayoutCache;  // engine/ui

class Text : public Graphic {
public:
    Text();
    ~Text() override;
    std::string text;
    float fontSize = 32;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1;  // times the font's line height

    // The last layout's lines (logical order, markup removed), and the characters no font could
    // draw. Empty until the label has been laid out once.
    const std::vector<std::string>& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    int MissingGlyphs() const { return missingGlyphs_; }
    static void Reflect(TypeBuilder<Text>& t);

private:
    friend class UiText;
    std::vector<std::string> lines_;
    int missingGlyphs_ = 0;
    std::unique_ptr<TextLayoutCache> cache_;
};

// ---- selectables ----

// Where navigation goes from a widget: to the nearest selectable in the pressed direction
// (Automatic), or nowhere (None; others skip it too). A neighbour the scene names for a
// direction wins over the automatic choice.
enum class NavigationMode { Automatic, None };
template <>
struct EnumNames<NavigationMode> {
    static constexpr std::array names{"Automatic", "None"};
};

// A widget that can be the current selection. A non-interactable one takes no pointer, submit or
// value events and is not navigated to, but can still be selected by code.
class Selectable : public Component {
public:
    bool interactable = true;
    NavigationMode navigation = NavigationMode::Automatic;
    Ref<GameObject> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
    UiEvent onSelect;    // it became the current selection
    UiEvent onDeselect;  // it stopped being the current selection

    // Makes this widget's object the current selection.
    void Select();
    bool IsSelected() const;

    uint32_t InterfaceEvents() const override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    template <class T>
    static void ReflectSelectable(TypeBuilder<T>& t);
};

// A button: a click on it, or submit while it is selected, calls `onClick`.
class Button : public Selectable {
public:
    UiEvent onClick;

    uint32_t InterfaceEvents() const override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;
    static void Reflect(TypeBuilder<Button>& t);
};

// A horizontal slider from `minValue` at the start (left, or right in a right-to-left interface)
// to `maxValue` at the end. The pointer sets it where it presses and drags on the slider's
// rectangle; while selected, the direction towards the end raises it and the other lowers it by
// `navigationStep` (0: one for whole numbers, a tenth of the range otherwise). `fillRect` is
// stretched from the start edge to the value and `handleRect` placed at it. `keepLeftToRight`
// runs it from the left in either direction: for a slider whose own change turns the interface
// over (the language), which would otherwise turn it over under the player's hand.
class Slider : public Selectable {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;  // as the scene sets it; Value() is it held to the range
    float navigationStep = 0;
    bool keepLeftToRight = false;
    UiValueEvent onValueChanged;  // the new value goes to a method that takes a float

    // The value within the range (rounded with wholeNumbers).
    float Value() const;
    // Sets the value, limited to the range; calls `onValueChanged` when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    // The step left and right move it by.
    float Step() const;
    // Whether it runs from the right in a layout that is `mirrored`.
    bool RunsRightToLeft(bool mirrored) const { return mirrored && !keepLeftToRight; }

    uint32_t InterfaceEvents() const override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    static void Reflect(TypeBuilder<Slider>& t);

private:
    void SetFromPointer(Vec2 screen);
};

// ---- scrolling ----

// A view of `content` through `viewport` (its own rectangle when unset), which clips what it
// shows. `normalizedPosition` is where the view stands: (0..1 from the start, left or right as the
// interface reads, and 0..1 from the bottom), so vertical 1 shows the content's top. Dragging moves the content with the pointer,
// the wheel by `scrollSensitivity` canvas units a notch; let go while moving, it glides on and
// slows by `decelerationRate` a second (with `inertia`). The content stays inside the view's span.
class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // of the speed left after a second
    float scrollSensitivity = 40;     // canvas units a wheel notch
    Vec2 normalizedPosition{0, 1};
    Vec2 velocity;  // canvas units a second the content glides at

    Vec2 NormalizedPosition() const { return normalizedPosition; }
    void SetNormalizedPosition(Vec2 p) { normalizedPosition = p; }
    float VerticalNormalizedPosition() const { return normalizedPosition.y; }
    void SetVerticalNormalizedPosition(float v) { normalizedPosition.y = v; }
    float HorizontalNormalizedPosition() const { return normalizedPosition.x; }
    void SetHorizontalNormalizedPosition(float h) { normalizedPosition.x = h; }
    bool Dragging() const { return dragging_; }

    uint32_t InterfaceEvents() const override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
    static void Reflect(TypeBuilder<ScrollRect>& t);

private:
    friend class UiLayout;
    friend class UiSystem;
    void MoveContent(Vec2 canvasUnits);
    void Glide(float dt);
    bool dragging_ = false;
    Vec2 span_;          // how far the content can move (canvas units), from the last layout
    Vec2 scale_{1, 1};   // window pixels per canvas unit where the content moves, from the last layout
};

// ---- the on-screen joystick ----

// The stick of the touch interface. A finger pressing it and dragging sets `input`, the vector
// from the stick's centre to the finger over the stick's radius (half its width times
// `handleRange`), at most 1 long; letting go sets it back to zero. `handle` (when set) follows the
// finger inside the radius. A script may write `input` directly. Direction() is `input` with the
// dead zone and the optional per-axis snapping applied.
class Joystick : public Component {
public:
    Vec2 input;
    bool snapX = false;  // report x as -1, 0 or 1
    bool snapY = false;
    float deadZone = 0;  // |axis| below this reads 0
    float handleRange = 1;
    Ref<RectTransform> handle;

    Vec2 Direction() const {
        auto shape = [&](float v, bool snap) {
            if (v > -deadZone && v < deadZone) return 0.0f;
            if (!snap) return v;
            return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
        };
        return {shape(input.x, snapX), shape(input.y, snapY)};
    }

    uint32_t InterfaceEvents() const override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    static void Reflect(TypeBuilder<Joystick>& t);

    void OnDisable() override;

private:
    void Follow(Vec2 screen);
    int pointer_ = 0;
    bool held_ = false;
};

}  // namespace nw
