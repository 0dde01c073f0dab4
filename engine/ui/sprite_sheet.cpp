/*
 * Draws the built-in sprites into one square RGBA sheet and records where each one lies. The
 * constructor does all of it: it clears the pixels, then hands a cell at a time to a drawing
 * function, which describes its shapes as distances and paints them in order, background before
 * symbol. After that the sheet is only read, through the one shared instance that Builtin()
 * returns. The coordinates in the hand and button drawings are fixed pixels, so they fit only the
 * cell sizes given in the constructor.
 */
#include "engine/ui/sprite_sheet.h"

#include <algorithm>

#include "engine/ui/sprite_shapes.h"

namespace nw {

namespace {

using namespace shapes;

constexpr int kSheet = 512;
constexpr int kGutter = 4;  // transparent pixels between cells, so filtering never bleeds

constexpr Color kWhite{1, 1, 1, 1};

// The box stops one pixel short of the cell so that its soft edge is not cut off. The corner
// radius of 16 stays within the border of 20 given to this sprite, so the whole corner lies in the
// part that slicing keeps.
void DrawPanel(Cell& c) {
    const float h = c.Size() * 0.5f;
    c.Paint([h](Vec2 p) { return Box(p, {h, h}, {h - 1, h - 1}, 16); }, kWhite);
}

void DrawCircle(Cell& c) {
    const float h = c.Size() * 0.5f;
    c.Paint([h](Vec2 p) { return Circle(p, {h, h}, h - 1); }, kWhite);
}

// In a 128-pixel cell the circle's radius is 56, and a stroke 12 wide covers radii 50 to 62,
// inside the cell's 64.
void DrawRing(Cell& c) {
    const float h = c.Size() * 0.5f;
    c.Paint([h](Vec2 p) { return Outline(Circle(p, {h, h}, h - 8), 12); }, kWhite);
}

// An open hand, palm towards the player: a rounded palm, four fingers and the thumb.
void DrawHand(Cell& c) {
    c.Paint(
        [](Vec2 p) {
            // The parts are joined into one distance and painted once, so no soft edges show where
            // the fingers overlap the palm.
            float d = Box(p, {62, 44}, {28, 30}, 14);
            d = Union(d, Segment(p, {42, 66}, {37, 112}, 16));
            d = Union(d, Segment(p, {58, 68}, {58, 120}, 16));
            d = Union(d, Segment(p, {74, 68}, {79, 114}, 16));
            d = Union(d, Segment(p, {87, 62}, {97, 98}, 14));
            return Union(d, Segment(p, {38, 42}, {14, 76}, 17));
        },
        kWhite);
}

// The "XBX" family: a coloured button with a white letter.
void DrawLetterButton(Cell& c, char letter, Color colour) {
    // The centre of 48 assumes a 96-pixel cell; a radius of 44 leaves 4 pixels around the button.
    c.Paint([](Vec2 p) { return Circle(p, {48, 48}, 44); }, colour);
    constexpr float w = 9;
    c.Paint(
        [letter](Vec2 p) {
            switch (letter) {
            case 'A':
                return Union(Union(Segment(p, {30, 26}, {48, 72}, w), Segment(p, {48, 72}, {66, 26}, w)),
                             Segment(p, {37, 42}, {59, 42}, w));
            case 'B': {
                float d = Segment(p, {36, 26}, {36, 70}, w);
                d = Union(d, Segment(p, {36, 70}, {51, 70}, w));
                // The arc's ends must meet the straight strokes: 59.5 plus and minus 10.5 gives 70
                // and 49. The lower bowl does the same with 37.5 and 11.5, giving 49 and 26.
                d = Union(d, Arc(p, {51, 59.5f}, 10.5f, -90, 90, w));
                d = Union(d, Segment(p, {36, 49}, {53, 49}, w));
                d = Union(d, Arc(p, {53, 37.5f}, 11.5f, -90, 90, w));
                return Union(d, Segment(p, {36, 26}, {53, 26}, w));
            }
            case 'X':
                return Union(Segment(p, {32, 28}, {64, 68}, w), Segment(p, {32, 68}, {64, 28}, w));
            default:  // 'Y'
                return Union(Union(Segment(p, {32, 70}, {48, 48}, w), Segment(p, {64, 70}, {48, 48}, w)),
                             Segment(p, {48, 48}, {48, 26}, w));
            }
        },
        kWhite);
}

// The "PS" family: a dark button with a coloured symbol.
void DrawSymbolButton(Cell& c, int symbol, Color colour) {
    c.Paint([](Vec2 p) { return Circle(p, {48, 48}, 44); }, Color{0.15f, 0.15f, 0.17f, 1});
    constexpr float w = 7;
    c.Paint(
        [symbol](Vec2 p) {
            switch (symbol) {
            case 0: return Union(Segment(p, {32, 32}, {64, 64}, w), Segment(p, {32, 64}, {64, 32}, w));
            case 1: return Outline(Circle(p, {48, 48}, 18), w);
            case 2: return Outline(Box(p, {48, 48}, {17, 17}, 1), w);
            default: return Outline(Triangle(p, {48, 69}, {28, 35}, {68, 35}), w);
            }
        },
        colour);
}

}  // namespace

// The static is built on the first call and lasts until the program exits, so the reference can be
// kept.
const SpriteSheet& SpriteSheet::Builtin() {
    static const SpriteSheet sheet;
    return sheet;
}

SpriteSheet::SpriteSheet() {
    pixels_.width = pixels_.height = kSheet;
    pixels_.rgba.assign(static_cast<size_t>(kSheet) * kSheet * 4, 0);
    pixels_.version = 1;
    int x = kGutter, top = kGutter, rowHeight = 0;
    // Cells are placed left to right in rows; `border` is what Sliced keeps at each edge.
    auto place = [&](std::string_view name, int size, int border, auto&& draw) {
        // A cell that would not leave a gutter at the right edge starts a new row. After the hand
        // x is 468, and 468 + 96 + 4 passes 512, so "XBX A" goes to x = 4, top = 4 + 128 + 4 =
        // 136.
        if (x + size + kGutter > kSheet) {
            x = kGutter;
            top += rowHeight + kGutter;
            rowHeight = 0;
        }
        Cell cell(pixels_, x, top, size);
        draw(cell);
        const float s = static_cast<float>(kSheet);
        // The coordinates are fractions of the sheet: the panel runs from 4 / 512 to 68 / 512 both
        // ways.
        sprites_.push_back({name, x / s, top / s, (x + size) / s, (top + size) / s, size, size, border});
        x += size + kGutter;
        rowHeight = std::max(rowHeight, size);
    };
    // Names and order follow kSpriteNames, which the sprite rule of Image checks against. A sprite
    // added to one list must be added to the other.
    place("panel", 64, 20, DrawPanel);
    place("circle", 128, 0, DrawCircle);
    place("ring", 128, 0, DrawRing);
    place("hand", 128, 0, DrawHand);
    place("XBX A", 96, 0, [](Cell& c) { DrawLetterButton(c, 'A', {0.30f, 0.69f, 0.31f, 1}); });
    place("XBX B", 96, 0, [](Cell& c) { DrawLetterButton(c, 'B', {0.90f, 0.22f, 0.21f, 1}); });
    place("XBX X", 96, 0, [](Cell& c) { DrawLetterButton(c, 'X', {0.12f, 0.53f, 0.90f, 1}); });
    place("XBX Y", 96, 0, [](Cell& c) { DrawLetterButton(c, 'Y', {0.98f, 0.75f, 0.18f, 1}); });
    place("PS cross", 96, 0, [](Cell& c) { DrawSymbolButton(c, 0, {0.49f, 0.70f, 0.93f, 1}); });
    place("PS circle", 96, 0, [](Cell& c) { DrawSymbolButton(c, 1, {1.0f, 0.42f, 0.42f, 1}); });
    place("PS square", 96, 0, [](Cell& c) { DrawSymbolButton(c, 2, {0.93f, 0.56f, 0.78f, 1}); });
    place("PS triangle", 96, 0, [](Cell& c) { DrawSymbolButton(c, 3, {0.27f, 0.85f, 0.70f, 1}); });
}

// The pointer stays good for the sheet's lifetime, since sprites_ does not change after
// construction.
const Sprite* SpriteSheet::Find(std::string_view name) const {
    for (const Sprite& s : sprites_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

}  // namespace nw
