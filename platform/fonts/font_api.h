#pragma once
// FreeType and fontconfig are opened when the first text is drawn, not
// linked: with what they pull in (expat, brotli, libpng) they were five of
// the thirteen libraries the program loaded at start, and a headless run
// draws no text before its first tick. The text renderer's sources include
// this header in place of FreeType's and fontconfig's; the names of the
// functions they call then stand for the entries of the loaded tables. A
// function newly called goes into its list.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <atomic>
#include <string>

#include "platform/loaded_library.h"

#define QUORVANE_FREETYPE_FUNCTIONS(X) \
    X(FT_Done_Face) \
    X(FT_Done_FreeType) \
    X(FT_Get_Char_Index) \
    X(FT_Init_FreeType) \
    X(FT_Load_Char) \
    X(FT_Load_Glyph) \
    X(FT_New_Face) \
    X(FT_New_Memory_Face) \
    X(FT_Set_Pixel_Sizes)

#define QUORVANE_FONTCONFIG_FUNCTIONS(X) \
    X(FcConfigDestroy) \
    X(FcConfigSubstitute) \
    X(FcDefaultSubstitute) \
    X(FcFontMatch) \
    X(FcInitLoadConfigAndFonts) \
    X(FcPatternAddBool) \
    X(FcPatternAddInteger) \
    X(FcPatternAddString) \
    X(FcPatternCreate) \
    X(FcPatternDestroy) \
    X(FcPatternGetString)

namespace platform {

#define QUORVANE_FONT_ENTRY(name) decltype(&::name) name = nullptr;
struct FreeTypeFunctions {
    QUORVANE_FREETYPE_FUNCTIONS(QUORVANE_FONT_ENTRY)
};
struct FontconfigFunctions {
    QUORVANE_FONTCONFIG_FUNCTIONS(QUORVANE_FONT_ENTRY)
};
#undef QUORVANE_FONT_ENTRY

// Open each library once (the later calls only answer). False, with the
// reason, when it cannot be had.
bool freetypeLoad(std::string* error);
bool fontconfigLoad(std::string* error);

extern FreeTypeFunctions gFreeTypeFunctions;
extern std::atomic<bool> gFreeTypeLoaded;
extern FontconfigFunctions gFontconfigFunctions;
extern std::atomic<bool> gFontconfigLoaded;

// The tables, once loaded.
inline const FreeTypeFunctions& freetypeFunctions() {
    if (!gFreeTypeLoaded.load(std::memory_order_acquire)) loadedLibraryMissing("FreeType");
    return gFreeTypeFunctions;
}
inline const FontconfigFunctions& fontconfigFunctions() {
    if (!gFontconfigLoaded.load(std::memory_order_acquire)) loadedLibraryMissing("fontconfig");
    return gFontconfigFunctions;
}

} // namespace platform

#ifndef QUORVANE_FONT_TABLES_THEMSELVES
#define FT_Done_Face (platform::freetypeFunctions()).FT_Done_Face
#define FT_Done_FreeType (platform::freetypeFunctions()).FT_Done_FreeType
#define FT_Get_Char_Index (platform::freetypeFunctions()).FT_Get_Char_Index
#define FT_Init_FreeType (platform::freetypeFunctions()).FT_Init_FreeType
#define FT_Load_Char (platform::freetypeFunctions()).FT_Load_Char
#define FT_Load_Glyph (platform::freetypeFunctions()).FT_Load_Glyph
#define FT_New_Face (platform::freetypeFunctions()).FT_New_Face
#define FT_New_Memory_Face (platform::freetypeFunctions()).FT_New_Memory_Face
#define FT_Set_Pixel_Sizes (platform::freetypeFunctions()).FT_Set_Pixel_Sizes
#define FcConfigDestroy (platform::fontconfigFunctions()).FcConfigDestroy
#define FcConfigSubstitute (platform::fontconfigFunctions()).FcConfigSubstitute
#define FcDefaultSubstitute (platform::fontconfigFunctions()).FcDefaultSubstitute
#define FcFontMatch (platform::fontconfigFunctions()).FcFontMatch
#define FcInitLoadConfigAndFonts (platform::fontconfigFunctions()).FcInitLoadConfigAndFonts
#define FcPatternAddBool (platform::fontconfigFunctions()).FcPatternAddBool
#define FcPatternAddInteger (platform::fontconfigFunctions()).FcPatternAddInteger
#define FcPatternAddString (platform::fontconfigFunctions()).FcPatternAddString
#define FcPatternCreate (platform::fontconfigFunctions()).FcPatternCreate
#define FcPatternDestroy (platform::fontconfigFunctions()).FcPatternDestroy
#define FcPatternGetString (platform::fontconfigFunctions()).FcPatternGetString
#endif
