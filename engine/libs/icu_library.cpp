// ICU's functions that the text engine calls (direction, line breaks, grapheme clusters),
// forwarded to libicuuc opened at the first call (see engine/core/lazy_library.h). The header
// renames each function for its version (ubidi_open -> ubidi_open_72), and so does the soname.
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uversion.h>

#include "engine/core/lazy_library.h"

namespace {

nw::LazyLibrary& Icu() {
    static nw::LazyLibrary library("libicuuc.so." NW_LAZY_STRING(U_ICU_VERSION_MAJOR_NUM));
    return library;
}

// ICU's own way of failing: the status says so and the result is empty.
void Failed(UErrorCode* status) {
    if (status && U_SUCCESS(*status)) *status = U_MISSING_RESOURCE_ERROR;
}
template <class T>
T Failed(UErrorCode* status) {
    Failed(status);
    return T();
}

}  // namespace

extern "C" {

NW_FORWARD(Icu(), UBiDi*, ubidi_open, (void), (), nullptr)
NW_FORWARD(Icu(), void, ubidi_close, (UBiDi * pBiDi), (pBiDi), void())
NW_FORWARD(Icu(), void, ubidi_setPara,
           (UBiDi * pBiDi, const UChar* text, int32_t length, UBiDiLevel paraLevel, UBiDiLevel* embeddingLevels,
            UErrorCode* pErrorCode),
           (pBiDi, text, length, paraLevel, embeddingLevels, pErrorCode), Failed(pErrorCode))
NW_FORWARD(Icu(), const UBiDiLevel*, ubidi_getLevels, (UBiDi * pBiDi, UErrorCode* pErrorCode), (pBiDi, pErrorCode),
           Failed<const UBiDiLevel*>(pErrorCode))
NW_FORWARD(Icu(), UBiDiLevel, ubidi_getParaLevel, (const UBiDi* pBiDi), (pBiDi), 0)
NW_FORWARD(Icu(), void, ubidi_reorderVisual, (const UBiDiLevel* levels, int32_t length, int32_t* indexMap),
           (levels, length, indexMap), void())
NW_FORWARD(Icu(), UBreakIterator*, ubrk_open,
           (UBreakIteratorType type, const char* locale, const UChar* text, int32_t textLength, UErrorCode* status),
           (type, locale, text, textLength, status), Failed<UBreakIterator*>(status))
NW_FORWARD(Icu(), void, ubrk_close, (UBreakIterator * bi), (bi), void())
NW_FORWARD(Icu(), void, ubrk_setText, (UBreakIterator * bi, const UChar* text, int32_t textLength, UErrorCode* status),
           (bi, text, textLength, status), Failed(status))
NW_FORWARD(Icu(), int32_t, ubrk_next, (UBreakIterator * bi), (bi), UBRK_DONE)
NW_FORWARD(Icu(), int32_t, ubrk_following, (UBreakIterator * bi, int32_t offset), (bi, offset), UBRK_DONE)

}  // extern "C"
