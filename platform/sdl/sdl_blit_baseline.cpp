/*
 * Holds a colour-keyed image and a destination as SDL RGB555 surfaces. The constructor builds
 * both, fills the image and sets its key and run-length flag. setDestination loads destination
 * pixels, blit draws the whole image onto them, and destination() reads them back packed. Every
 * call first checks ok().
 */
#include "platform/sdl/sdl_blit_baseline.h"

#include "platform/sdl/sdl_api.h"

#include <cstring>

namespace platform {

// Owned by the baseline and freed in its destructor; either pointer stays null when SDL could not
// create it.
struct SdlKeyedBlitBaseline::Surfaces {
    SDL_Surface* image = nullptr;
    SDL_Surface* destination = nullptr;
};

namespace {

// Copies packed rows into a surface whose rows may be padded.
void fill(SDL_Surface* surface, const uint16_t* pixels) {
    // A failed lock leaves the surface untouched. Rows go one by one because pitch may exceed w*2:
    // width 3 copies 6 bytes per row even if pitch is 8.
    if (SDL_LockSurface(surface) != 0) return;
    const size_t rowBytes = sizeof(uint16_t) * static_cast<size_t>(surface->w);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    pixels + static_cast<size_t>(y) * surface->w, rowBytes);
    SDL_UnlockSurface(surface);
}

} // namespace

SdlKeyedBlitBaseline::SdlKeyedBlitBaseline(const uint16_t* image, int width, int height, uint16_t key,
                                           bool rle, int destWidth, int destHeight)
    : surfaces_(std::make_unique<Surfaces>()) {
    Surfaces& s = *surfaces_;
    s.image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB555);
    s.destination = SDL_CreateRGBSurfaceWithFormat(0, destWidth, destHeight, 16, SDL_PIXELFORMAT_RGB555);
    // When a surface is missing, ok() stays false and every later call does nothing.
    if (!s.image || !s.destination || !image) return;
    fill(s.image, image);
    // Plain copies, not blending: only the key decides what is drawn.
    SDL_SetSurfaceBlendMode(s.image, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(s.image, SDL_TRUE, key);
    // The image is run-length encoded at its first blit.
    SDL_SetSurfaceRLE(s.image, rle ? 1 : 0);
}

SdlKeyedBlitBaseline::~SdlKeyedBlitBaseline() {
    SDL_FreeSurface(surfaces_->image);
    SDL_FreeSurface(surfaces_->destination);
}

bool SdlKeyedBlitBaseline::ok() const { return surfaces_->image && surfaces_->destination; }

void SdlKeyedBlitBaseline::setDestination(const uint16_t* pixels) {
    if (ok() && pixels) fill(surfaces_->destination, pixels);
}

bool SdlKeyedBlitBaseline::blit(int x, int y) {
    if (!ok()) return false;
    // SDL clips the rectangle to the destination, so x, y may place the image partly outside it.
    SDL_Rect to{x, y, surfaces_->image->w, surfaces_->image->h};
    return SDL_BlitSurface(surfaces_->image, nullptr, surfaces_->destination, &to) == 0;
}

std::vector<uint16_t> SdlKeyedBlitBaseline::destination() const {
    std::vector<uint16_t> out;
    if (!ok()) return out;
    SDL_Surface* d = surfaces_->destination;
    // Sized before locking, so a failed lock still returns a zero-filled buffer of full size.
    out.resize(static_cast<size_t>(d->w) * d->h);
    if (SDL_LockSurface(d) != 0) return out;
    for (int y = 0; y < d->h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * d->w,
                    static_cast<const uint8_t*>(d->pixels) + static_cast<size_t>(y) * d->pitch,
                    sizeof(uint16_t) * static_cast<size_t>(d->w));
    SDL_UnlockSurface(d);
    return out;
}

} // namespace platform
