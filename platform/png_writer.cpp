/*
 * Expands 555 pixels to 8-bit RGB in memory, then has libpng write them to a ".part" file beside
 * the target. The file is renamed into place only when writing, flushing and closing all
 * succeeded; otherwise the temporary file is removed.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

// Repeats the top bits in the low ones, so 0 stays 0 and 31 becomes 248 | 7 = 255. Taking >>3 of
// the result gives back the same 5 bits, which is what pngRead555 does.
uint8_t expand5(unsigned v) { return static_cast<uint8_t>((v << 3) | (v >> 2)); }

// Everything libpng touches stays in this function, so its longjmp on error
// never skips a C++ destructor.
bool writeRows(FILE* file, const std::vector<uint8_t>& rgb, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // From here on, a libpng error jumps back to this point. Both structs are then destroyed and
    // false is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t stride = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + stride * static_cast<size_t>(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool pngWrite555(const std::string& path, const uint16_t* pixels, int width, int height,
                 int pitchPixels) {
    // A pitch below the width would make rows overlap, so it is refused.
    if (path.empty() || !pixels || width <= 0 || height <= 0 || pitchPixels < width ||
        width > 65535 || height > 65535)
        return false;

    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    size_t o = 0;
    for (int y = 0; y < height; ++y) {
        const uint16_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitchPixels);
        for (int x = 0; x < width; ++x) {
            const unsigned p = row[x];
            rgb[o++] = expand5((p >> 10) & 31);
            rgb[o++] = expand5((p >> 5) & 31);
            rgb[o++] = expand5(p & 31);
        }
    }

    const std::string temp = path + ".part";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return false;
    bool ok = writeRows(file, rgb, width, height);
    // Flushing and closing run even after a failed write, so the FILE is always closed. Any
    // failing step leaves ok false.
    ok = (std::fflush(file) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    // Every failure after the open lands here, so no partial ".part" file stays behind.
    if (!ok) std::remove(temp.c_str());
    return ok;
}

} // namespace platform
