// Presenting on the movie's output screen: every window and clip, own and
// double size, against a pixel-by-pixel reference (the double-size copy runs
// in blocks with the clip's half-cut columns apart).
#include <gtest/gtest.h>

#include <vector>

#include "dvelt/movie/moviescreen.h"

namespace {

constexpr int kSurfaceW = 48, kSurfaceH = 10, kPitch = 52;
constexpr int kPicW = 21, kPicH = 4;   // wider than two blocks, with a tail

std::vector<uint16_t> picture() {
    std::vector<uint16_t> p(size_t(kPicW) * kPicH);
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint16_t(100 + i);
    return p;
}

// What a presented picture must leave on the surface: every output pixel of
// the picture inside the clip; the rest (odd rows of a doubled picture too)
// untouched.
std::vector<uint16_t> reference(const MovieScreen& s, const std::vector<uint16_t>& pic, uint16_t fill) {
    std::vector<uint16_t> out(size_t(kPitch) * kSurfaceH, fill);
    const int scale = s.mode == MSCR_DOUBLE_SIZE ? 2 : 1;
    for (int r = 0; r < kPicH; ++r)
        for (int c = 0; c < kPicW; ++c)
            for (int dx = 0; dx < scale; ++dx) {
                const int x = s.windowX + c * scale + dx, y = s.windowY + r * scale;
                if (x >= s.clip.left && x <= s.clip.right && y >= s.clip.top && y <= s.clip.bottom)
                    out[size_t(y) * kPitch + size_t(x)] = pic[size_t(r) * kPicW + size_t(c)];
            }
    return out;
}

TEST(MovieScreen, PresentMatchesThePixelRuleForEveryWindowAndClip) {
    const std::vector<uint16_t> pic = picture();
    for (int mode : {int(MSCR_OWN_SIZE), int(MSCR_DOUBLE_SIZE)})
        for (int wx = -5; wx <= 10; ++wx)
            for (int cutLeft = 0; cutLeft <= 3; ++cutLeft)
                for (int cutRight = 0; cutRight <= 3; ++cutRight) {
                    SCOPED_TRACE(testing::Message() << "mode " << mode << " window x " << wx << " cuts "
                                                    << cutLeft << "," << cutRight);
                    std::vector<uint16_t> surface(size_t(kPitch) * kSurfaceH, 7);
                    MovieScreen s;
                    mscrCreate(&s, surface.data(), kSurfaceW, kSurfaceH, kPitch, mode);
                    const int scale = mode == MSCR_DOUBLE_SIZE ? 2 : 1;
                    mscrSetRect(&s, wx, 1, kPicW * scale, kPicH * scale);
                    // Narrow the clip further by a pixel or a few on each side.
                    s.clip.left += cutLeft;
                    s.clip.right -= cutRight;
                    mscrPresent(&s, pic.data(), kPicW, kPicH, kPicW);
                    ASSERT_EQ(surface, reference(s, pic, 7));
                }
}

TEST(MovieScreen, APictureWhollyOutsideTheClipDrawsNothing) {
    const std::vector<uint16_t> pic = picture();
    std::vector<uint16_t> surface(size_t(kPitch) * kSurfaceH, 7);
    MovieScreen s;
    mscrCreate(&s, surface.data(), kSurfaceW, kSurfaceH, kPitch, MSCR_DOUBLE_SIZE);
    mscrSetRect(&s, kSurfaceW, 0, kPicW * 2, kPicH * 2);
    mscrPresent(&s, pic.data(), kPicW, kPicH, kPicW);
    mscrSetRect(&s, -kPicW * 2, 0, kPicW * 2, kPicH * 2);
    mscrPresent(&s, pic.data(), kPicW, kPicH, kPicW);
    EXPECT_EQ(surface, std::vector<uint16_t>(size_t(kPitch) * kSurfaceH, 7));
}

} // namespace
