/*
 * Lays out the scene's canvases in a depth-first walk that fills one flat node list. Run picks the
 * outermost canvases, LayCanvas makes a root node for each, and Visit places an object, lets its
 * components write into the rectangles they drive, settles the clip for its children and only then
 * descends. That order matters: what a parent writes is read when the child is placed. Preferred
 * and GroupPreferred measure subtrees ahead of the walk without writing to them. nodes_ and clips_
 * stay until the next Run, for Hit and ScreenRectOf, while scrolls_ serves one canvas at a time.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_widgets.h"

namespace nw {

namespace {

// Tells whether a layout group reckons with a child. DriveGroup and GroupPreferred both ask it, so
// that measuring and placing agree on the same children. A disabled LayoutElement does not exempt
// its object, whatever its ignoreLayout says.
bool ChildCounts(const GameObject& child) {
    if (!child.ActiveSelf() || !child.GetComponent<RectTransform>()) return false;
    const LayoutElement* le = child.GetComponent<LayoutElement>();
    return !le || !le->Enabled() || !le->ignoreLayout;
}

// The size the rectangle's own fields give along each axis: its size for anchors at one point,
// else (anchors apart) the size of the last layout.
Vec2 OwnSize(const GameObject& obj) {
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    if (!rt) return {};
    return {rt->anchorMin.x == rt->anchorMax.x ? rt->sizeDelta.x : rt->GetRect().width,
            rt->anchorMin.y == rt->anchorMax.y ? rt->sizeDelta.y : rt->GetRect().height};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 20..30
    // give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The finite test comes first because std::clamp hands a NaN straight through. An infinity takes
// the fallback too, not the nearer bound.
float Finite01(float v, float fallback) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : fallback; }

}  // namespace

float UiLayout::ScaleFor(const CanvasScaler* scaler, int width, int height) {
    if (!scaler || !scaler->Enabled()) return 1;
    if (scaler->uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
        // LayCanvas divides the window's size by this factor, so zero, negative and non-finite
        // values become 1.
        return scaler->scaleFactor > 0 && std::isfinite(scaler->scaleFactor) ? scaler->scaleFactor : 1.0f;
    }
    const Vec2 ref = scaler->referenceResolution;
    // Written as !(x > 0) so that a NaN is refused along with zero and negatives; the logarithms
    // below need positive ratios.
    if (!(ref.x > 0) || !(ref.y > 0) || width <= 0 || height <= 0) return 1;
    // Blending the logarithms matches the width and the height by equal factors either way.
    const float logWidth = std::log2(static_cast<float>(width) / ref.x);
    const float logHeight = std::log2(static_cast<float>(height) / ref.y);
    const float m = Finite01(scaler->matchWidthOrHeight, 0);
    // With a reference of 1920x1080 and a window of 3840x1080 the logarithms are 1 and 0: m = 0
    // gives scale 2, m = 1 gives 1, and m = 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

UiLayout::Placement UiLayout::PlacementOf(const RectTransform& rt, bool mirrored) {
    Placement p{rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition};
    if (mirrored) {
        // Each new edge comes from the opposite old one, which keeps min at or below max: anchors
        // 0.1..0.3 become 0.7..0.9.
        p.anchorMin.x = 1 - rt.anchorMax.x;
        p.anchorMax.x = 1 - rt.anchorMin.x;
        p.pivot.x = 1 - rt.pivot.x;
        p.anchoredPosition.x = -rt.anchoredPosition.x;
    }
    return p;
}

void UiLayout::Run(World& world, int width, int height) {
    width_ = width;
    height_ = height;
    nodes_.clear();
    clips_.clear();
    // Clip 0 is the whole window. A root node's clip index starts at 0, so this entry must be in
    // place before any canvas is laid out.
    clips_.push_back({0, 0, static_cast<float>(width), static_cast<float>(height)});
    canvases_.clear();
    for (Component* c : world.ComponentsOfType(TypeIdOf<Canvas>())) {
        if (!c->IsActiveAndEnabled()) continue;
        bool nested = false;
        for (GameObject* p = c->GetGameObject().Parent(); p && !nested; p = p->Parent()) nested = p->GetComponent<Canvas>();
        // A canvas inside another draws as part of it.
        if (!nested) canvases_.push_back(static_cast<Canvas*>(c));
    }
    // Insertion sort: stable (equal orders keep creation order) and allocation-free.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        for (size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j) {
            std::swap(canvases_[j - 1], canvases_[j]);
        }
    }
    // Nodes are appended canvas by canvas, so a later canvas draws over an earlier one and Hit,
    // reading backwards, finds it first.
    for (Canvas* canvas : canvases_) LayCanvas(*canvas, width, height);
    laid_ = true;
}

void UiLayout::LayCanvas(Canvas& canvas, int width, int height) {
    GameObject& obj = canvas.GetGameObject();
    const float s = ScaleFor(obj.GetComponent<CanvasScaler>(), width, height);
    canvas.scaleFactor_ = s;
    // The entries hold plain pointers to scroll views and matter only while their own canvas is
    // walked.
    scrolls_.clear();
    UiNode root;
    root.object = obj.GetHandle();
    root.live = &obj;
    // The root's origin is the middle of the window and y grows upwards. A 1920x1080 window at
    // scale 2 gives a local rectangle from (-480, -270), 960 wide and 540 high.
    root.local = {-width * 0.5f / s, -height * 0.5f / s, width / s, height / s};
    root.screen = clips_[0];
    root.pivotScreen = {width * 0.5f, height * 0.5f};
    root.scale = {s, s};
    root.canvasScale = s;
    root.hittable = Hittable(obj);
    // A canvas's own RectTransform only receives the result here; its anchors and size have no
    // say, since the root takes the whole window.
    if (RectTransform* rt = obj.GetComponent<RectTransform>()) {
        rt->rect_ = root.local;
        rt->screen_ = root.screen;
    }
    nodes_.push_back(root);
    Drive(obj, root);
    root.clip = ClipFor(obj, root);
    for (GameObject* child : obj.Children()) {
        if (child->ActiveSelf()) Visit(*child, root);
    }
}

void UiLayout::Visit(GameObject& obj, const UiNode& parent) {
    UiNode node = Place(obj, parent);
    // The list gets a copy before the clip is narrowed, so a viewport's own graphic is cut by the
    // outer clip and only its children by the viewport. The walk goes on with the local node,
    // because a reference into nodes_ would not survive the growth of the vector during recursion.
    nodes_.push_back(node);
    Drive(obj, node);
    node.clip = ClipFor(obj, node);
    for (GameObject* child : obj.Children()) {
        if (child->ActiveSelf()) Visit(*child, node);
    }
}

UiNode UiLayout::Place(GameObject& obj, const UiNode& parent) {
    UiNode node;
    node.object = obj.GetHandle();
    node.live = &obj;
    node.clip = parent.clip;
    node.canvasScale = parent.canvasScale;
    const Rect& p = parent.local;
    Transform& tf = obj.GetTransform();
    Vec2 pivot;
    if (RectTransform* rt = obj.GetComponent<RectTransform>()) {
        // Must come before the size is worked out below, since it rewrites sizeDelta.
        FitContent(obj, *rt, p);
        const Placement at = PlacementOf(*rt, mirrored_ && !rt->keepLeftToRight);
        const Vec2 aMin{p.x + at.anchorMin.x * p.width, p.y + at.anchorMin.y * p.height};
        const Vec2 aMax{p.x + at.anchorMax.x * p.width, p.y + at.anchorMax.y * p.height};
        // sizeDelta is added to the span between the anchors. In a parent 100 wide, anchors
        // 0.25..0.75 span 50, and a sizeDelta of 10 makes 60. A negative sizeDelta larger than the
        // span stops at 0 and does not turn the rectangle inside out.
        const Vec2 size{std::max(0.0f, aMax.x - aMin.x + rt->sizeDelta.x), std::max(0.0f, aMax.y - aMin.y + rt->sizeDelta.y)};
        // The pivot is found in the parent's units, measured from the parent's pivot, because aMin
        // and aMax start from the parent's local rectangle.
        pivot = {aMin.x + (aMax.x - aMin.x) * at.pivot.x + at.anchoredPosition.x,
                 aMin.y + (aMax.y - aMin.y) * at.pivot.y + at.anchoredPosition.y};
        node.local = {-size.x * at.pivot.x, -size.y * at.pivot.y, size.x, size.y};
        // Scroll content is shifted after its size is known and before the pivot goes into the
        // Transform, so one pass settles its place.
        for (Scroll& s : scrolls_) {
            if (s.content == node.object) PlaceScrollContent(s, *rt, parent, pivot, node.local);
        }
        const Vec3 lp = tf.LocalPosition();
        // With a RectTransform, x and y of the Transform are results, overwritten at each
        // placement; only z is kept.
        tf.SetLocalPosition({pivot.x, pivot.y, lp.z});
        rt->rect_ = node.local;
    } else {
        // Fills its parent, moved by its Transform.
        const Vec3 lp = tf.LocalPosition();
        pivot = p.Center() + Vec2{lp.x, lp.y};
        node.local = {-p.width * 0.5f, -p.height * 0.5f, p.width, p.height};
    }
    const Vec3 ls = tf.LocalScale();
    node.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    node.pivotScreen = {parent.pivotScreen.x + pivot.x * parent.scale.x, parent.pivotScreen.y + pivot.y * parent.scale.y};
    const float x0 = node.pivotScreen.x + node.local.x * node.scale.x;
    const float x1 = node.pivotScreen.x + node.local.XMax() * node.scale.x;
    const float y0 = node.pivotScreen.y + node.local.y * node.scale.y;
    const float y1 = node.pivotScreen.y + node.local.YMax() * node.scale.y;
    // A negative scale swaps the edges, hence the minimum and the absolute value. With the pivot
    // at 100, local edges -10 and 30 and a scale of -1, the edges land at 110 and 70, giving x =
    // 70 and width 40.
    node.screen = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    if (RectTransform* rt = obj.GetComponent<RectTransform>()) rt->screen_ = node.screen;
    node.hittable = Hittable(obj);
    return node;
}

void UiLayout::FitContent(GameObject& obj, RectTransform& rt, const Rect& parent) {
    const ContentSizeFitter* f = obj.GetComponent<ContentSizeFitter>();
    if (!f || !f->Enabled()) return;
    const bool fitW = f->horizontalFit == FitMode::PreferredSize;
    const bool fitH = f->verticalFit == FitMode::PreferredSize;
    if (!fitW && !fitH) return;
    const float spanX = (rt.anchorMax.x - rt.anchorMin.x) * parent.width;
    const float spanY = (rt.anchorMax.y - rt.anchorMin.y) * parent.height;
    // A fitted height wraps text at the width the rectangle has (or will have, when fitted too).
    const float width = fitW ? 0.0f : spanX + rt.sizeDelta.x;
    // A width of 0 makes Preferred fall back on the object's own width.
    const Vec2 preferred = Preferred(obj, width);
    // The anchors' span is taken off because Place adds it again: with a span of 100 and a
    // preferred width of 130, sizeDelta becomes 30 and the placed width 130.
    if (fitW) rt.sizeDelta.x = preferred.x - spanX;
    if (fitH) rt.sizeDelta.y = preferred.y - spanY;
}

// The content's place follows the view's normalized position: vertical 1 puts the content's
// top at the view's top, 0 its bottom at the view's bottom; horizontal 0 its start edge (left, or
// right when mirrored) at the view's; content no larger than the view stays at the view's top
// and start. The content's anchored position is written to match, in the scene's terms.
void UiLayout::PlaceScrollContent(Scroll& s, RectTransform& rt, const UiNode& parent, Vec2& pivot, const Rect& local) {
    ScrollRect& view = *s.view;
    Rect v = parent.local;
    // A viewport that is not the content's direct parent is known by its window rectangle, which
    // is turned back into the parent's units here so that it can be compared with the content.
    if (s.viewSeen && s.viewport != parent.object) {
        v = {(s.viewScreen.x - parent.pivotScreen.x) / parent.scale.x, (s.viewScreen.y - parent.pivotScreen.y) / parent.scale.y,
             s.viewScreen.width / parent.scale.x, s.viewScreen.height / parent.scale.y};
    } else if (s.viewport != parent.object) {
        // The zero width and height make both axis tests below fail, so neither the pivot nor the
        // anchored position moves.
        v = {pivot.x + local.x, pivot.y + local.y, 0, 0};  // no view seen yet: leave the content be
    }
    // The cleaned value is written back to the view. A non-finite position goes to the start
    // horizontally and to the top vertically.
    view.normalizedPosition = {Finite01(view.normalizedPosition.x, 0), Finite01(view.normalizedPosition.y, 1)};
    view.scale_ = parent.scale;
    const float spanX = local.width - v.width, spanY = local.height - v.height;
    view.span_ = {std::max(0.0f, spanX), std::max(0.0f, spanY)};
    if (view.horizontal && v.width > 0) {
        const float fromLeft = mirrored_ ? 1 - view.normalizedPosition.x : view.normalizedPosition.x;
        const float start = mirrored_ ? v.XMax() - local.width : v.x;
        // For a view from 0 to 100, content 300 wide and position 0.25, the span is 200 and the
        // content's left edge goes to -50. Mirrored, fromLeft is 0.75 and the edge goes to -150,
        // so the content reaches 50 past the view's right side.
        const float want = spanX > 0 ? v.x - fromLeft * spanX : start;
        const float shift = want - (pivot.x + local.x);
        // PlacementOf negates x under the mirror, so the shift is stored negated to come out right
        // in the next run. The pivot takes it as it is, being past the mirroring already.
        rt.anchoredPosition.x += mirrored_ ? -shift : shift;
        pivot.x += shift;
    }
    if (view.vertical && v.height > 0) {
        // The lower edge is what gets placed. With a view from 0 to 100 and content 250 high,
        // position 1 puts it at -150, so the top is at 100, and position 0 puts it at 0.
        const float want = spanY > 0 ? v.y - view.normalizedPosition.y * spanY : v.YMax() - local.height;
        const float shift = want - (pivot.y + local.y);
        rt.anchoredPosition.y += shift;
        pivot.y += shift;
    }
}

// What an object's components drive in its children: a layout group places them, a slider its
// fill and handle, a scroll view its content (placed when reached).
void UiLayout::Drive(GameObject& obj, const UiNode& node) {
    for (const auto& c : obj.Components()) {
        if (!c->Enabled()) continue;
        // The exact type is compared, which is what makes the static casts below valid.
        const TypeId type = c->Type().id;
        if (type == TypeIdOf<VerticalLayoutGroup>()) {
            DriveGroup(obj, static_cast<const VerticalLayoutGroup&>(*c), node);
        } else if (type == TypeIdOf<Slider>()) {
            const auto& slider = static_cast<const Slider&>(*c);
            const float n = slider.NormalizedValue();
            // Written in the scene's terms; one kept left to right is written turned for the mirror.
            const bool turned = mirrored_ && slider.keepLeftToRight;
            if (RectTransform* fill = slider.fillRect.Get()) {
                // Turned with n = 0.3, the fill is written as 0.7..1, which PlacementOf mirrors to
                // 0..0.3, so it still grows from the left. Only the horizontal anchors are driven.
                fill->anchorMin.x = turned ? 1 - n : 0;
                fill->anchorMax.x = turned ? 1 : n;
            }
            if (RectTransform* handle = slider.handleRect.Get()) handle->anchorMin.x = handle->anchorMax.x = turned ? 1 - n : n;
        } else if (type == TypeIdOf<ScrollRect>()) {
            auto& view = static_cast<ScrollRect&>(*c);
            RectTransform* content = view.content.Get();
            // A scroll view without content is not listed, so ClipFor makes no clip for it either.
            if (!content) continue;
            Scroll s;
            s.view = &view;
            s.content = content->GetGameObject().GetHandle();
            s.viewport = obj.GetHandle();
            if (RectTransform* vp = view.viewport.Get()) s.viewport = vp->GetGameObject().GetHandle();
            if (s.viewport == obj.GetHandle()) {
                s.viewSeen = true;
                s.viewScreen = node.screen;
            }
            scrolls_.push_back(s);
        }
    }
    // A viewport below its scroll view has no node yet when the view is listed. Drive runs for
    // each object before its children, so the rectangle is caught here before content inside the
    // viewport is placed.
    for (Scroll& s : scrolls_) {
        if (!s.viewSeen && s.viewport == node.object) {
            s.viewSeen = true;
            s.viewScreen = node.screen;
        }
    }
}

void UiLayout::DriveGroup(GameObject& obj, const VerticalLayoutGroup& g, const UiNode& node) {
    const Rect& r = node.local;
    const float innerW = std::max(0.0f, r.width - g.paddingLeft - g.paddingRight);
    const float innerH = std::max(0.0f, r.height - g.paddingTop - g.paddingBottom);
    // The alignment is read as a grid of three columns by three rows: value 5 gives column 2 and
    // row 1, the right side at middle height.
    const int column = static_cast<int>(g.childAlignment) % 3, row = static_cast<int>(g.childAlignment) / 3;
    // The stack's height first, to place it at the top, middle or bottom of the group.
    float total = 0;
    int count = 0;
    for (GameObject* child : obj.Children()) {
        if (!ChildCounts(*child)) continue;
        total += g.childControlHeight ? Preferred(*child, innerW).y : OwnSize(*child).y;
        ++count;
    }
    if (count > 1) total += g.spacing * static_cast<float>(count - 1);
    // With an inner height of 100, a stack of 60, a top padding of 10 and the middle row, the
    // stack starts at 30. A stack too tall for the group starts at the top padding and runs out at
    // the bottom.
    float top = g.paddingTop + std::max(0.0f, innerH - total) * (row == 0 ? 0.0f : (row == 1 ? 0.5f : 1.0f));
    for (GameObject* child : obj.Children()) {
        if (!ChildCounts(*child)) continue;
        RectTransform& rt = *child->GetComponent<RectTransform>();
        const Vec2 own = OwnSize(*child);
        float w = own.x;
        if (g.childControlWidth) w = g.childForceExpandWidth ? innerW : std::min(innerW, Preferred(*child, innerW).x);
        const float h = g.childControlHeight ? Preferred(*child, w).y : own.y;
        // A child that keeps its own width may be wider than the group. Centred, 140 in an inner
        // width of 100 starts 20 before the padding and sticks out evenly.
        const float x = g.paddingLeft + (innerW - w) * (column == 0 ? 0.0f : (column == 1 ? 0.5f : 1.0f));
        // With both anchors at the parent's top left corner, sizeDelta is the size itself, and
        // OwnSize reads that same size back in the next run.
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.sizeDelta = {w, h};
        // Top counts downwards while y grows upwards, hence the minus sign. With top 20, height 30
        // and pivot 0.5, y becomes -35.
        rt.anchoredPosition = {x + w * rt.pivot.x, -(top + h * (1 - rt.pivot.y))};
        top += h + g.spacing;
    }
}

// Starts from the object's own size, lets an enabled group or else a text replace it, and lets a
// LayoutElement have the last word axis by axis. The width matters only to groups and wrapping
// text; zero or less means the object's own width.
Vec2 UiLayout::Preferred(GameObject& obj, float width) {
    Vec2 p = OwnSize(obj);
    if (width <= 0) width = p.x;
    const auto* g = obj.GetComponent<VerticalLayoutGroup>();
    if (g && g->Enabled()) {
        p = GroupPreferred(obj, *g, width);
    } else if (Text* t = obj.GetComponent<Text>(); t && t->Enabled()) {
        p = text_.Preferred(*t, t->horizontalOverflow == HorizontalWrapMode::Wrap ? width : 0);
    }
    if (const auto* le = obj.GetComponent<LayoutElement>(); le && le->Enabled()) {
        // A negative preferred size counts as not set and leaves the measured one; 0 is a real
        // size.
        if (le->preferredWidth >= 0) p.x = le->preferredWidth;
        if (le->preferredHeight >= 0) p.y = le->preferredHeight;
    }
    return p;
}

// Takes the widest child and the sum of the heights, with the same padding and gaps as DriveGroup.
// Heights 20, 30 and 40 with spacing 5 and paddings of 10 give 90 + 10 + 20 = 120. It calls
// Preferred for children, and so works down through nested groups.
Vec2 UiLayout::GroupPreferred(GameObject& obj, const VerticalLayoutGroup& g, float width) {
    const float innerW = std::max(0.0f, width - g.paddingLeft - g.paddingRight);
    float w = 0, h = 0;
    int count = 0;
    for (GameObject* child : obj.Children()) {
        if (!ChildCounts(*child)) continue;
        const Vec2 own = OwnSize(*child);
        const Vec2 pref = g.childControlWidth || g.childControlHeight ? Preferred(*child, innerW) : own;
        w = std::max(w, g.childControlWidth ? pref.x : own.x);
        h += g.childControlHeight ? pref.y : own.y;
        ++count;
    }
    if (count > 1) h += g.spacing * static_cast<float>(count - 1);
    return {w + g.paddingLeft + g.paddingRight, h + g.paddingTop + g.paddingBottom};
}

// A scroll view's viewport (or the scroll view itself, without one) clips what is inside it.
uint32_t UiLayout::ClipFor(GameObject& obj, const UiNode& node) {
    // Relies on Drive having run for this object, since that is where its scroll view gets listed.
    for (const Scroll& s : scrolls_) {
        if (s.viewport == obj.GetHandle()) {
            // Cutting with the inherited clip means that a nested scroll view can only narrow what
            // shows. Nodes keep an index, which stays valid when the vector grows.
            clips_.push_back(Intersect(clips_[node.clip], node.screen));
            return static_cast<uint32_t>(clips_.size() - 1);
        }
    }
    return node.clip;
}

// The answer is stored in the node, so a changed raycastTarget or a component switched on or off
// counts from the next Run.
bool UiLayout::Hittable(const GameObject& obj) {
    constexpr uint32_t kPointer = UiEvents::PointerEnter | UiEvents::PointerExit | UiEvents::PointerDown |
                                  UiEvents::PointerUp | UiEvents::PointerClick | UiEvents::BeginDrag |
                                  UiEvents::Drag | UiEvents::Scroll;
    for (const auto& c : obj.Components()) {
        if (!c->Enabled()) continue;
        if (const Graphic* g = AsGraphic(*c); g && g->raycastTarget) return true;
        if (c->InterfaceEvents() & kPointer) return true;
    }
    return false;
}

GameObject* UiLayout::Hit(Vec2 screen) const {
    // Nodes are in drawing order, so going backwards meets the topmost first; a node that fails a
    // test lets the search go on to what lies beneath it.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!it->hittable || !it->screen.Contains(screen) || !clips_[it->clip].Contains(screen)) continue;
        // The node's plain pointer is good only during the frame's layout and drawing, so the
        // handle is resolved instead.
        auto* obj = static_cast<GameObject*>(detail::Resolve(it->object, TypeIdOf<GameObject>()));
        if (obj && obj->ActiveInHierarchy() && !obj->IsPendingDestroy()) return obj;
    }
    return nullptr;
}

bool UiLayout::ScreenRectOf(const GameObject& obj, Rect& out) const {
    // A RectTransform carries the window rectangle that the layout stored on it, which spares the
    // search through the nodes.
    if (const RectTransform* rt = obj.GetComponent<RectTransform>()) {
        out = rt->ScreenRect();
        return true;
    }
    for (const UiNode& n : nodes_) {
        if (n.object == obj.GetHandle()) {
            out = n.screen;
            return true;
        }
    }
    return false;
}

}  // namespace nw
