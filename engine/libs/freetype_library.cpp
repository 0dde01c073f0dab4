// FreeType's functions that the text engine calls, forwarded to libfreetype opened at the first
// call (see engine/core/lazy_library.h). Without the library no font face opens.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/lazy_library.h"

namespace {

// The static is built on the first call and shared by every forward below, so they all use one
// library object.
nw::LazyLibrary& FreeType() {
    static nw::LazyLibrary library("libfreetype.so.6");
    return library;
}

// A template because the library and the face are handed back through pointers of different types.
template <class T>
FT_Error CannotOpen(T* made) {
    // Clears the caller's handle, so code that looks at it after the error finds null instead of
    // an unset value.
    if (made) *made = nullptr;
    return FT_Err_Cannot_Open_Resource;
}

}  // namespace

extern "C" {

// The last argument is the answer given without the library. Calls that make or use something
// report an error, while the two Done calls return 0, FreeType's success code, as there is nothing
// to free.
NW_FORWARD(FreeType(), FT_Error, FT_Init_FreeType, (FT_Library * alibrary), (alibrary), CannotOpen(alibrary))
NW_FORWARD(FreeType(), FT_Error, FT_Done_FreeType, (FT_Library library), (library), 0)
NW_FORWARD(FreeType(), FT_Error, FT_New_Memory_Face,
           (FT_Library library, const FT_Byte* file_base, FT_Long file_size, FT_Long face_index, FT_Face* aface),
           (library, file_base, file_size, face_index, aface), CannotOpen(aface))
NW_FORWARD(FreeType(), FT_Error, FT_Done_Face, (FT_Face face), (face), 0)
NW_FORWARD(FreeType(), FT_Error, FT_Set_Char_Size,
           (FT_Face face, FT_F26Dot6 char_width, FT_F26Dot6 char_height, FT_UInt horz_resolution,
            FT_UInt vert_resolution),
           (face, char_width, char_height, horz_resolution, vert_resolution), FT_Err_Cannot_Open_Resource)
NW_FORWARD(FreeType(), FT_Error, FT_Load_Glyph, (FT_Face face, FT_UInt glyph_index, FT_Int32 load_flags),
           (face, glyph_index, load_flags), FT_Err_Cannot_Open_Resource)

}  // extern "C"
