#pragma once
// An engine with the screen, the ports and both planes started on a headless
// display (640 by 480, play area at 64,0), with helpers to build images,
// compose the current plane and read back what the window shows.
#include <cstdint>
#include <string>
#include <vector>

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "tests/dvelt/res_fixture.h"

class GfxTest : public ResEngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A 16-bit image owned by the fixture (freed after the planes).
    Bitmap* image16(int width, int height, const std::vector<uint16_t>& pixels, uint32_t transparent = 0,
                    int hotX = 0, int hotY = 0);
    Bitmap* image16(int width, int height, uint16_t colour);
    Bitmap* image8(int width, int height, const std::vector<uint8_t>& pixels, uint32_t transparent = 0);
    // Opens a black plane with the whole play area as its view, fills its
    // background with pixels (when given) and shows it.
    int showPlane(const std::vector<uint16_t>& background = {});
    Plane* current() { return backPlane(backCurrentPlane); }
    void compose();                       // one main-loop composition of the current plane
    std::vector<uint16_t> window() const; // the play area as the display shows it (bit 15 cleared)
    std::vector<uint16_t> port() const;   // the screen port
    uint16_t windowPixel(int x, int y) const;
    // What a full recomposition from scratch gives: background, then every
    // visible sprite of the plane in list order.
    std::vector<uint16_t> recomposed(const Plane* plane) const;
    // The same into `out`, whose memory is reused: a test comparing hundreds
    // of screens allocates none (each a fresh mapping under the sanitizers).
    void window(std::vector<uint16_t>& out) const;
    void port(std::vector<uint16_t>& out) const;
    void recomposed(const Plane* plane, std::vector<uint16_t>& out) const;

    std::vector<Bitmap*> images_;

private:
    mutable Bitmap* scratch_ = nullptr;   // recomposed's canvas, kept for the next
};
