#pragma once
// SDL's own keyed blit, kept as the yardstick the engine's keyed blitter is
// measured against: the same 555 pixels as SDL surfaces, blitted with a
// colour key, with or without SDL's run-length acceleration.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class SdlKeyedBlitBaseline {
public:
    // An image of width x height 555 pixels (rows packed) whose pixels equal
    // to key are transparent, over a destination of destWidth x destHeight.
    SdlKeyedBlitBaseline(const uint16_t* image, int width, int height, uint16_t key, bool rle,
                         int destWidth, int destHeight);
    ~SdlKeyedBlitBaseline();
    SdlKeyedBlitBaseline(const SdlKeyedBlitBaseline&) = delete;
    SdlKeyedBlitBaseline& operator=(const SdlKeyedBlitBaseline&) = delete;

    // False when SDL could not build the surfaces.
    bool ok() const;
    // Replaces the destination's pixels (destWidth x destHeight, rows packed).
    void setDestination(const uint16_t* pixels);
    // SDL_BlitSurface of the whole image with its top-left corner at x, y.
    bool blit(int x, int y);
    // The destination's pixels, rows packed.
    std::vector<uint16_t> destination() const;

private:
    struct Surfaces;
    std::unique_ptr<Surfaces> surfaces_;
};

} // namespace platform
