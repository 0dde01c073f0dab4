// Where a paragraph's lines end: at the Unicode line break opportunities (ICU's, with its
// dictionary for Thai), the last that keeps a line within the width; a word wider than the
// width alone breaks between grapheme clusters.
#pragma once

#include <cstdint>
#include <vector>

struct UBreakIterator;

namespace nw::text {

struct LineSpan {
    int32_t start, end;  // code units, paragraph-relative; `end` leaves out the trailing spaces
};

class LineBreaker {
public:
    LineBreaker();
    ~LineBreaker();
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    // `advanceBefore[i]` is the width of code units [0, i); a `maxWidth` of infinity gives one
    // line. An empty paragraph gives one empty line.
    void Break(const char16_t* units, int32_t length, const std::vector<float>& advanceBefore, float maxWidth,
               std::vector<LineSpan>& out);

private:
    int32_t TrimEnd(int32_t start, int32_t end) const;
    float Width(int32_t start, int32_t end) const;
    int32_t SplitGraphemes(int32_t start, int32_t end, float maxWidth, std::vector<LineSpan>& out);
    void Emit(int32_t start, int32_t end, std::vector<LineSpan>& out) const;
    UBreakIterator* lines_ = nullptr;
    UBreakIterator* graphemes_ = nullptr;
    const char16_t* units_ = nullptr;
    const std::vector<float>* advanceBefore_ = nullptr;
};

}  // namespace nw::text
