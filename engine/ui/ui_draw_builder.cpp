/*
 * Walks the nodes of a finished layout in their order and turns their enabled image, raw image and
 * label components into quads. BuildDrawList first resets the list and copies in the clip
 * rectangles, because Add, through which the quads are appended, looks its clip up by index in
 * that same list. The Builder's methods for each component type work out corners and texture
 * coordinates; Add then drops or batches the result. Nothing is sorted, so node order, and
 * component order within a node, decide what covers what.
 */
#include "engine/ui/ui_draw_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/sprite_sheet.h"

namespace nw {

namespace {

class Builder {
public:
    Builder(UiDrawList& out, UiText& text) : out_(out), text_(text) {}

    // Types are matched by exact id, which is what makes the static casts valid. The node's `live`
    // object is read without a null check, so it must still exist.
    void Node(const UiNode& node) {
        for (const auto& c : node.live->Components()) {
            if (!c->Enabled()) continue;
            const TypeId type = c->Type().id;
            if (type == TypeIdOf<Image>()) ImageOf(static_cast<const Image&>(*c), node);
            else if (type == TypeIdOf<RawImage>()) RawOf(static_cast<const RawImage&>(*c), node);
            else if (type == TypeIdOf<Text>()) TextOf(static_cast<Text&>(*c), node);
        }
    }

private:
    void Add(const UiQuad& q, UiTextureKind kind, uint32_t texture, uint32_t clip) {
        const Rect& c = out_.clips[clip];
        // A quad that only touches the clip's edge is dropped too: one ending at x 100 is outside
        // a clip starting at 100. A quad partly inside goes in uncut, and its batch carries the
        // clip index.
        if (q.x1 <= c.x || q.x0 >= c.XMax() || q.y1 <= c.y || q.y0 >= c.YMax()) return;
        const auto index = static_cast<uint32_t>(out_.quads.size());
        out_.quads.push_back(q);
        if (!out_.batches.empty()) {
            UiBatch& last = out_.batches.back();
            // Only the last batch may grow; joining an earlier one would draw this quad beneath
            // what came in between. Sprites, glyphs, sprites therefore make three batches.
            if (last.kind == kind && last.texture == texture && last.clip == clip && last.first + last.count == index) {
                ++last.count;
                return;
            }
        }
        out_.batches.push_back({kind, texture, clip, index, 1});
    }

    void ImageOf(const Image& img, const UiNode& node) {
        if (img.color.a <= 0) return;
        const Rect& r = node.screen;
        if (img.sprite.empty()) {
            Add({r.x, r.y, r.XMax(), r.YMax(), 0, 0, 1, 1, img.color}, UiTextureKind::White, 0, node.clip);
            return;
        }
        // The sheet is drawn the first time an image names a sprite.
        const SpriteSheet& sheet = SpriteSheet::Builtin();
        out_.sprites = &sheet.Pixels();
        const Sprite* s = sheet.Find(img.sprite);
        if (!s) {
            img.ReportAuthoringError("sprite", "names no sprite of the toolkit; a plain rectangle is drawn");
            Add({r.x, r.y, r.XMax(), r.YMax(), 0, 0, 1, 1, img.color}, UiTextureKind::White, 0, node.clip);
            return;
        }
        if (img.imageType == ImageType::Simple || s->border <= 0) {
            Add({r.x, r.y, r.XMax(), r.YMax(), s->u0, s->v0, s->u1, s->v1, img.color}, UiTextureKind::Sprites, 0, node.clip);
            return;
        }
        // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
        const float bx = std::min(s->border * std::fabs(node.scale.x), r.width * 0.5f);
        // Half the rectangle is the cap, so opposite corners meet but never overlap: a border of 8
        // at scale 2 is 16 pixels, but in a rectangle 20 high it becomes 10 and the middle row has
        // no height.
        const float by = std::min(s->border * std::fabs(node.scale.y), r.height * 0.5f);
        // The texture border is not capped along with `bx` and `by`, so a squeezed corner still
        // shows all its texels. A border of 8 on a sprite 32 wide takes a quarter of its u range.
        const float du = (s->u1 - s->u0) * s->border / static_cast<float>(s->width);
        const float dv = (s->v1 - s->v0) * s->border / static_cast<float>(s->height);
        const float xs[4] = {r.x, r.x + bx, r.XMax() - bx, r.XMax()};
        const float ys[4] = {r.YMax(), r.YMax() - by, r.y + by, r.y};  // from the top, as the texture
        const float us[4] = {s->u0, s->u0 + du, s->u1 - du, s->u1};
        const float vs[4] = {s->v0, s->v0 + dv, s->v1 - dv, s->v1};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                // Skips the empty pieces that capped borders leave. `ys` falls from top to bottom
                // while `xs` rises, hence the reversed test.
                if (xs[i + 1] <= xs[i] || ys[j] <= ys[j + 1]) continue;
                Add({xs[i], ys[j + 1], xs[i + 1], ys[j], us[i], vs[j], us[i + 1], vs[j + 1], img.color},
                    UiTextureKind::Sprites, 0, node.clip);
            }
        }
    }

    void RawOf(const RawImage& img, const UiNode& node) {
        if (!img.texture || img.texture->width <= 0 || img.texture->height <= 0 || img.color.a <= 0) return;
        const auto index = static_cast<uint32_t>(out_.rawTextures.size());
        // Each raw image gets an entry of its own, even for a texture already listed, so two raw
        // images never share a batch. The entry shares ownership of the pixels until the list is
        // cleared.
        out_.rawTextures.push_back(img.texture);
        const Rect& r = node.screen;
        Add({r.x, r.y, r.XMax(), r.YMax(), 0, 0, 1, 1, img.color}, UiTextureKind::Raw, index, node.clip);
    }

    void TextOf(Text& label, const UiNode& node) {
        const Vec2 box{node.local.width * node.canvasScale, node.local.height * node.canvasScale};
        // Runs before the alpha test, so a fully transparent label is still laid out.
        const text::TextLayout* laid = text_.Lay(label, box, node.canvasScale);
        if (!laid || label.color.a <= 0) return;
        // Laid out at the canvas's scale; the Transforms' own scales stretch the quads.
        const Vec2 k{node.scale.x / node.canvasScale, node.scale.y / node.canvasScale};
        // `local` is measured from the pivot: with the pivot at 400 on screen, a local x of -50
        // and a scale of 2, the left edge is at 300.
        const float left = node.pivotScreen.x + node.local.x * node.scale.x;
        const float top = node.pivotScreen.y + node.local.YMax() * node.scale.y;
        for (const text::PlacedGlyph& g : laid->glyphs) {
            // Glyphs count y down from the box's top and the window counts up, so `y1` gives the
            // lower edge. With a canvas scale of 2 and a node scale of 3, `k` is 1.5, and a glyph
            // from y 4 to 20 spans top - 30 to top - 6.
            Add({left + g.x0 * k.x, top - g.y1 * k.y, left + g.x1 * k.x, top - g.y0 * k.y, g.u0, g.v0, g.u1, g.v1, g.color},
                UiTextureKind::Glyphs, g.page, node.clip);
        }
    }

    UiDrawList& out_;
    UiText& text_;
};

}  // namespace

void BuildDrawList(const UiLayout& layout, UiText& text, UiDrawList& out) {
    out.Clear();
    out.width = layout.Width();
    out.height = layout.Height();
    out.clips.assign(layout.Clips().begin(), layout.Clips().end());
    // Clear leaves this pointer alone, so it is reset here; ImageOf sets it again once an image
    // names a sprite.
    out.sprites = nullptr;
    Builder b(out, text);
    for (const UiNode& node : layout.Nodes()) b.Node(node);
    // Asked after the labels were laid out, so a label that opened the text engine draws now.
    const text::TextEngine* engine = text.EngineIfMade();
    // Borrowed from the engine, not copied: the list must not be read after the engine is gone.
    out.glyphPages = engine ? &engine->Pages() : nullptr;
}

}  // namespace nw
