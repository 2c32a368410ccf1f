/*
 * Finds a font file for a family and style in one of two ways: by asking fontconfig for the
 * closest installed scalable face, or by building the DejaVu file name inside a given folder. Both
 * return an empty string when nothing is found.
 */
#include "platform/fonts/font_lookup.h"

#include <filesystem>
#include <string_view>

#include "platform/fonts/font_api.h"

namespace platform {

std::string fontFilePath(const char* family, bool bold, bool italic) {
    std::string path;
    // The Fc names below stand for entries of the loaded table, so fontconfig is loaded before the
    // first of them is called.
    if (std::string why; !fontconfigLoad(&why)) loadedLibraryUnavailable(why);
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return path;
    FcPattern* pattern = FcPatternCreate();
    if (pattern) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            // The file string belongs to the match, so it is copied into path before the match is
            // destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                path = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return path;
}

std::string fontFileInFolder(const std::string& folder, const char* family, bool bold, bool italic) {
    std::string name;
    for (char c : std::string_view(family))
        if (c != ' ') name += c;
    // The serif faces call their slanted style italic, the others oblique.
    const char* slant = name == "DejaVuSerif" ? "Italic" : "Oblique";
    // For "DejaVu Serif" bold and italic this gives "DejaVuSerif-BoldItalic.ttf", for "DejaVu
    // Sans" italic "DejaVuSans-Oblique.ttf", and for a regular style no dash at all
    // ("DejaVuSans.ttf").
    if (bold || italic) name += "-";
    if (bold) name += "Bold";
    if (italic) name += slant;
    std::filesystem::path file = std::filesystem::path(folder) / (name + ".ttf");
    // Using the error_code form, a missing or unreadable folder gives an empty string instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? file.string() : std::string();
}

} // namespace platform
