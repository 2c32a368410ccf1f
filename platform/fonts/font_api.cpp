/*
 * Defines the FreeType and fontconfig tables of function pointers and their loaded flags, and
 * fills each table by opening its library once. The macro set before the include keeps the header
 * from turning the function names into table lookups, so this file can name the entries
 * themselves.
 */
#define QUORVANE_FONT_TABLES_THEMSELVES
#include "platform/fonts/font_api.h"

namespace platform {

FreeTypeFunctions gFreeTypeFunctions;
std::atomic<bool> gFreeTypeLoaded{false};
FontconfigFunctions gFontconfigFunctions;
std::atomic<bool> gFontconfigLoaded{false};

bool freetypeLoad(std::string* error) {
    static const char* const sonames[] = {QUORVANE_FREETYPE_SONAMES};
    // Built from the same function list as the table, each name is paired with its entry's
    // address, so a function added to the list is filled here with no other change.
    static const LoadedSymbol symbols[] = {
#define QUORVANE_FONT_SYMBOL(name) {#name, reinterpret_cast<void**>(&gFreeTypeFunctions.name)},
        QUORVANE_FREETYPE_FUNCTIONS(QUORVANE_FONT_SYMBOL)
#undef QUORVANE_FONT_SYMBOL
    };
    return loadLibraryOnce(gFreeTypeLoaded, "FreeType, the text renderer", sonames, symbols, error);
}

bool fontconfigLoad(std::string* error) {
    static const char* const sonames[] = {QUORVANE_FONTCONFIG_SONAMES};
    static const LoadedSymbol symbols[] = {
#define QUORVANE_FONT_SYMBOL(name) {#name, reinterpret_cast<void**>(&gFontconfigFunctions.name)},
        QUORVANE_FONTCONFIG_FUNCTIONS(QUORVANE_FONT_SYMBOL)
#undef QUORVANE_FONT_SYMBOL
    };
    return loadLibraryOnce(gFontconfigLoaded, "fontconfig, the font finder", sonames, symbols, error);
}

} // namespace platform
