/*
 * Reads a PNG through libpng's simplified API as three bytes per pixel and packs each pixel to
 * 555. Images wider or taller than 8192 pixels, or empty, are refused.
 */
#include "platform/png_reader.h"

#include <png.h>

#include <cstring>

namespace platform {

bool pngRead555(const std::string& path, std::vector<uint16_t>& pixels, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192) {
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    // The outputs are set only after the whole image has decoded, so every false return leaves
    // pixels, width and height as they were.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = &rgb[i * 3];
        // Keeps the top five bits of each channel: RGB (255, 128, 7) gives 31<<10 | 16<<5 | 0 =
        // 0x7E00.
        pixels[i] = static_cast<uint16_t>(((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3));
    }
    return true;
}

} // namespace platform
