#include "engine/ui/text/line_breaker.h"

#include <unicode/ubrk.h>

#include <cmath>

namespace nw::text {
namespace {

// Spaces a line may end in without showing them (the break rules keep them on the line before).
bool IsTrailingSpace(char16_t u) {
    return u == ' ' || u == '\t' || u == 0x1680 || (u >= 0x2000 && u <= 0x200B && u != 0x2007) || u == 0x205F ||
           u == 0x3000;
}

}  // namespace

LineBreaker::LineBreaker() {
    UErrorCode status = U_ZERO_ERROR;
    lines_ = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    if (U_FAILURE(status)) lines_ = nullptr;
    status = U_ZERO_ERROR;
    graphemes_ = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    if (U_FAILURE(status)) graphemes_ = nullptr;
}

LineBreaker::~LineBreaker() {
    if (lines_) ubrk_close(lines_);
    if (graphemes_) ubrk_close(graphemes_);
}

int32_t LineBreaker::TrimEnd(int32_t start, int32_t end) const {
    while (end > start && IsTrailingSpace(units_[end - 1])) --end;
    return end;
}

float LineBreaker::Width(int32_t start, int32_t end) const {
    return (*advanceBefore_)[size_t(TrimEnd(start, end))] - (*advanceBefore_)[size_t(start)];
}

void LineBreaker::Emit(int32_t start, int32_t end, std::vector<LineSpan>& out) const {
    out.push_back(LineSpan{start, TrimEnd(start, end)});
}

void LineBreaker::Break(const char16_t* units, int32_t length, const std::vector<float>& advanceBefore, float maxWidth,
                        std::vector<LineSpan>& out) {
    out.clear();
    units_ = units;
    advanceBefore_ = &advanceBefore;
    if (length == 0 || !std::isfinite(maxWidth) || !lines_) {
        Emit(0, length, out);
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setText(lines_, reinterpret_cast<const UChar*>(units), length, &status);
    if (graphemes_) ubrk_setText(graphemes_, reinterpret_cast<const UChar*>(units), length, &status);
    if (U_FAILURE(status)) {
        Emit(0, length, out);
        return;
    }
    // Greedy: a line takes opportunities while the text up to them fits; the first that does
    // not closes the line at the one before.
    int32_t start = 0, fit = 0;
    for (int32_t next = ubrk_following(lines_, 0); next != UBRK_DONE; next = ubrk_next(lines_)) {
        while (Width(start, next) > maxWidth) {
            if (fit > start) {
                Emit(start, fit, out);
                start = fit;
                continue;
            }
            start = SplitGraphemes(start, next, maxWidth, out);  // one word wider than the box
            break;
        }
        fit = next;
    }
    Emit(start, length, out);
}

// Lines of whole grapheme clusters (at least one each) out of [start, end), which has no break
// opportunity; returns where the rest, which fits, begins.
int32_t LineBreaker::SplitGraphemes(int32_t start, int32_t end, float maxWidth, std::vector<LineSpan>& out) {
    int32_t last = start;
    for (int32_t at = start; at < end;) {
        int32_t next = graphemes_ ? ubrk_following(graphemes_, at) : at + 1;
        if (next == UBRK_DONE || next > end) next = end;
        if (Width(start, next) > maxWidth && last > start) {
            Emit(start, last, out);
            start = last;
        }
        last = at = next;
    }
    return start;
}

}  // namespace nw::text
