// Shapes as signed distances in pixels (negative inside), and a canvas that fills a cell of the
// sprite sheet from them with smooth edges: what the toolkit's sprites are drawn with.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/math.h"
#include "platform/ui.h"

namespace nw::shapes {

float Circle(Vec2 p, Vec2 centre, float radius);
float Box(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius);
// A stroke along the segment a-b, `width` wide with round ends.
float Segment(Vec2 p, Vec2 a, Vec2 b, float width);
// A stroke along the arc of `radius` about `centre` from `fromDeg` to `toDeg` (counter-clockwise
// from +x, y up), `width` wide.
float Arc(Vec2 p, Vec2 centre, float radius, float fromDeg, float toDeg, float width);
// A filled triangle.
float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c);
// The outline of a shape, `width` wide.
inline float Outline(float d, float width) { return (d < 0 ? -d : d) - width * 0.5f; }
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }

// One cell of the sheet: coordinates in pixels from the cell's lower-left corner, y up.
class Cell {
public:
    Cell(PixelBuffer& sheet, int x, int y, int size) : sheet_(sheet), x_(x), y_(y), size_(size) {}
    int Size() const { return size_; }
    // Paints `colour` over the cell where `distance` is inside, with a one-pixel soft edge.
    void Paint(const std::function<float(Vec2)>& distance, Color colour);

private:
    PixelBuffer& sheet_;
    int x_, y_, size_;
};

}  // namespace nw::shapes
