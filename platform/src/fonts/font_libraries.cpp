// FreeType and fontconfig (and the XML and compression libraries they bring) loaded
// the first time text is drawn or a font is looked for, not by every process that
// starts: the calls the fonts make are defined here and go on to the libraries' own
// functions.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cstdarg>

#include "internal/on_demand.h"

namespace {

void* FreeType() {
    static const char* const names[] = {"libfreetype.so.6", "libfreetype.so", nullptr};
    static void* library = platform::LoadOnDemand(names);
    return library;
}

void* Fontconfig() {
    static const char* const names[] = {"libfontconfig.so.1", "libfontconfig.so", nullptr};
    static void* library = platform::LoadOnDemand(names);
    return library;
}

// FreeType's generic failure, for when the library cannot be loaded.
constexpr FT_Error kNoFreeType = FT_Err_Cannot_Open_Resource;

}  // namespace

#define PPDUI_FT_CALL(result, name, params, args, failed) \
    PPDUI_ON_DEMAND_CALL(FreeType, result, name, params, args, failed)
#define PPDUI_FC_CALL(result, name, params, args, failed) \
    PPDUI_ON_DEMAND_CALL(Fontconfig, result, name, params, args, failed)
#define PPDUI_FC_VOID_CALL(name, params, args) \
    PPDUI_ON_DEMAND_VOID_CALL(Fontconfig, name, params, args)

PPDUI_FT_CALL(FT_Error, FT_Init_FreeType, (FT_Library * library), (library), kNoFreeType)
PPDUI_FT_CALL(FT_Error, FT_New_Face,
              (FT_Library library, const char* path, FT_Long index, FT_Face* face),
              (library, path, index, face), kNoFreeType)
PPDUI_FT_CALL(FT_Error, FT_Done_Face, (FT_Face face), (face), kNoFreeType)
PPDUI_FT_CALL(FT_UInt, FT_Get_Char_Index, (FT_Face face, FT_ULong code), (face, code), 0)
PPDUI_FT_CALL(void*, FT_Get_Sfnt_Table, (FT_Face face, FT_Sfnt_Tag tag), (face, tag), nullptr)
PPDUI_FT_CALL(FT_Error, FT_Load_Char, (FT_Face face, FT_ULong code, FT_Int32 flags),
              (face, code, flags), kNoFreeType)
PPDUI_FT_CALL(FT_Error, FT_Outline_Embolden, (FT_Outline * outline, FT_Pos strength),
              (outline, strength), kNoFreeType)
PPDUI_FT_CALL(FT_Error, FT_Render_Glyph, (FT_GlyphSlot slot, FT_Render_Mode mode), (slot, mode),
              kNoFreeType)
PPDUI_FT_CALL(FT_Error, FT_Select_Charmap, (FT_Face face, FT_Encoding encoding), (face, encoding),
              kNoFreeType)
PPDUI_FT_CALL(FT_Error, FT_Set_Char_Size,
              (FT_Face face, FT_F26Dot6 width, FT_F26Dot6 height, FT_UInt xdpi, FT_UInt ydpi),
              (face, width, height, xdpi, ydpi), kNoFreeType)
PPDUI_ON_DEMAND_VOID_CALL(FreeType, FT_Set_Transform,
                          (FT_Face face, FT_Matrix* matrix, FT_Vector* delta),
                          (face, matrix, delta))

PPDUI_FC_CALL(FcBool, FcInit, (void), (), FcFalse)
PPDUI_FC_VOID_CALL(FcFini, (void), ())
PPDUI_FC_CALL(FcBool, FcConfigSubstitute, (FcConfig * config, FcPattern* p, FcMatchKind kind),
              (config, p, kind), FcFalse)
PPDUI_FC_VOID_CALL(FcDefaultSubstitute, (FcPattern * p), (p))
PPDUI_FC_CALL(FcFontSet*, FcFontList, (FcConfig * config, FcPattern* p, FcObjectSet* os),
              (config, p, os), nullptr)
PPDUI_FC_CALL(FcPattern*, FcFontMatch, (FcConfig * config, FcPattern* p, FcResult* result),
              (config, p, result), nullptr)
PPDUI_FC_VOID_CALL(FcFontSetDestroy, (FcFontSet * s), (s))
PPDUI_FC_CALL(FcLangResult, FcLangSetHasLang, (const FcLangSet* ls, const FcChar8* lang),
              (ls, lang), FcLangDifferentLang)
PPDUI_FC_CALL(FcObjectSet*, FcObjectSetCreate, (void), (), nullptr)
PPDUI_FC_CALL(FcBool, FcObjectSetAdd, (FcObjectSet * os, const char* object), (os, object), FcFalse)
PPDUI_FC_VOID_CALL(FcObjectSetDestroy, (FcObjectSet * os), (os))
PPDUI_FC_CALL(FcBool, FcPatternAddBool, (FcPattern * p, const char* object, FcBool b),
              (p, object, b), FcFalse)
PPDUI_FC_CALL(FcBool, FcPatternAddInteger, (FcPattern * p, const char* object, int i),
              (p, object, i), FcFalse)
PPDUI_FC_CALL(FcBool, FcPatternAddString, (FcPattern * p, const char* object, const FcChar8* s),
              (p, object, s), FcFalse)
PPDUI_FC_CALL(FcPattern*, FcPatternCreate, (void), (), nullptr)
PPDUI_FC_VOID_CALL(FcPatternDestroy, (FcPattern * p), (p))
PPDUI_FC_CALL(FcResult, FcPatternGetInteger,
              (const FcPattern* p, const char* object, int n, int* i), (p, object, n, i),
              FcResultNoMatch)
PPDUI_FC_CALL(FcResult, FcPatternGetLangSet,
              (const FcPattern* p, const char* object, int n, FcLangSet** ls), (p, object, n, ls),
              FcResultNoMatch)
PPDUI_FC_CALL(FcResult, FcPatternGetString,
              (const FcPattern* p, const char* object, int n, FcChar8** s), (p, object, n, s),
              FcResultNoMatch)
PPDUI_FC_CALL(int, FcWeightFromOpenType, (int weight), (weight), FC_WEIGHT_REGULAR)

// The one call with a list of arguments: built from the set's single additions, as the
// library itself builds it.
extern "C" FcObjectSet* FcObjectSetBuild(const char* first, ...) {
    FcObjectSet* set = FcObjectSetCreate();
    if (!set) return nullptr;
    va_list more;
    va_start(more, first);
    for (const char* object = first; object; object = va_arg(more, const char*)) {
        if (!FcObjectSetAdd(set, object)) {
            FcObjectSetDestroy(set);
            set = nullptr;
            break;
        }
    }
    va_end(more);
    return set;
}
