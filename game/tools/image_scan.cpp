// The scan of the strongest magnification: a bar runs down the image area
// and the hidden details inside the visible window appear line by line as
// it passes them. The enhancing scan tints the picture and runs in one go;
// the stepped scan (flag 714) moves one row every two ticks.
#include <algorithm>
#include <vector>

#include "dvelt/gfx/adveff.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/dirvelt.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "game/tools/image_tool.h"

namespace {

constexpr int kBarX = 17, kBarTop = 93, kBarPriority = 750;
constexpr int kStepTicks = 2;
constexpr int kScanLoops = 30;
constexpr int32_t kTint[] = {40, 50, 55, 50, 55, 50, 55};

void tintRows(Sprite* sprite, int from, int to) {
    if (!sprite || !sprite->image) return;
    for (int row = from; row <= to; ++row) effAdjustRow(sprite->image, row, kTint, 7, EFF_BLUE);
    sprite->changed = 1;
}

// A detail inside the window: where it shows and what of its art is cut.
struct Reveal {
    int clue = 0;
    int leftClip = 0, topClip = 0, rightClip = 0, bottomClip = 0;
    int screenX = 0, screenY = 0;
    bool clipped = false;
    ObjectRef<ScreenView> overlay;
};

// The size of a detail's art, read from a hidden view.
bool artSize(int view, int loop, int& width, int& height) {
    auto* probe = new ScreenView;
    probe->view = view;
    probe->loop = loop;
    probe->cel = 0;
    probe->init(0, 0);
    const bool drawn = probe->sprite != nullptr;
    width = probe->width;
    height = probe->height;
    objDestroy(probe);
    return drawn;
}

// The part of the photograph the window at level 4 shows, in the part's
// coordinates.
struct VisibleWindow {
    int left, top, width, height;
};

VisibleWindow visibleWindow(const Picture& picture) {
    const ImageWindow& w1 = picture.windows[1];
    const ImageWindow& w2 = picture.windows[2];
    const ImageWindow& w3 = picture.windows[3];
    return {w1.left + w2.left / 2 + w3.left / 4, w1.top + w2.top / 2 + w3.top / 4, (w3.right - w3.left) / 4,
            (w3.bottom - w3.top) / 4};
}

bool inside(int value, int from, int length) { return from < value && value < from + length; }

} // namespace

// The scan bar runs the scan: the set-up builds the reveals, each step moves
// the bar one row and shows one more row of the detail under way.
class ScanBar : public ScreenView {
public:
    explicit ScanBar(bool enhancing);
    ~ScanBar() override;
    void doit() override;       // the stepped scan's pace
    void dispose() override;    // a scan cut short still gives the controls back

    // One row of the bar; false once the scan is over.
    bool step();
    void finish();

    bool enhancing;
    std::vector<Reveal> reveals;   // by screen y
    size_t next = 0;
    int rows = 0;
    int row = 0;
    bool revealing = false;
    int revealLength = 0, rowsShown = 0;
    Sprite* partial = nullptr;
    uint32_t lastStep = 0;
    bool finished = false;

private:
    void beginReveal(Reveal& reveal);
    void showPartial(Reveal& reveal);
    void dropPartial();
};

ScanBar::ScanBar(bool enhancingScan) : enhancing(enhancingScan) {
    name = "ScanBar";
    initView(kBarX, kBarTop, IMAGE_VIEW, LOOP_SCAN_BAR, 1);
    setPriority(kBarPriority);
    lastStep = gameClock;
}

// A bar deleted without its dispose (its host cleared or closed) still
// gives the controls back; its partial sprite is left to the plane, which
// may be gone already.
ScanBar::~ScanBar() {
    if (finished || quitting) return;
    finished = true;
    if (currentUser) currentUser->setControls(1);
    curUseSpriteCursor();
}

void ScanBar::dropPartial() {
    if (partial) sprRemove(partial);
    partial = nullptr;
}

void ScanBar::dispose() {
    ObjectRun run(this);
    finish();
    ScreenView::dispose();
}

void ScanBar::finish() {
    if (finished) return;
    finished = true;
    dropPartial();
    if (ImageTool* tool = currentImageTool.get())
        if (tool->effects && tool->effects->isPlaying()) tool->effects->stop();
    if (currentUser) currentUser->setControls(1);
    curUseSpriteCursor();
}

void ScanBar::beginReveal(Reveal& reveal) {
    ScreenView* overlay = reveal.overlay.get();
    if (!overlay || !overlay->sprite) return;
    if (reveal.clipped) {
        // Inclusive edges: exactly the pixels inside the window.
        ImageWindow visible{reveal.topClip, reveal.leftClip, overlay->sprite->image->height - reveal.bottomClip - 1,
                            overlay->sprite->image->width - reveal.rightClip - 1};
        replaceViewSprite(*overlay, cloneViewSprite(*overlay, reveal.screenX, reveal.screenY, visible,
                                                    kSpriteScaleOne));
        overlay->hide();
    }
    revealing = true;
    rowsShown = 0;
    revealLength = overlay->sprite ? overlay->sprite->image->height : 0;
}

void ScanBar::showPartial(Reveal& reveal) {
    ScreenView* overlay = reveal.overlay.get();
    dropPartial();
    if (!overlay || !overlay->sprite) return;
    const ImageWindow rowsSoFar{0, 0, rowsShown, overlay->sprite->image->width - 1};
    Rect area;
    rectSet(&area, rowsSoFar.left, rowsSoFar.top, rowsSoFar.right, rowsSoFar.bottom);
    sprSetCloneOption(2, -1);
    partial = sprClone(overlay->sprite, reveal.screenX, reveal.screenY, &area);
    if (partial) sprShow(partial);
}

bool ScanBar::step() {
    Picture* picture = currentPicture.get();
    ScreenView* shown = picture ? picture->view.get() : nullptr;
    if (enhancing && shown) tintRows(shown->sprite, row, row);
    setPosition(kBarX, row + kBarTop);
    if (!revealing && next < reveals.size() && reveals[next].screenY - kBarTop <= row) beginReveal(reveals[next]);
    if (revealing) {
        Reveal& reveal = reveals[next];
        if (rowsShown < revealLength) {
            showPartial(reveal);
            ++rowsShown;
        }
        if (rowsShown >= revealLength) {
            dropPartial();
            if (ScreenView* overlay = reveal.overlay.get()) overlay->show();
            revealing = false;
            ++next;
        }
    }
    // The bar stops at the last row while details are still to show.
    if (row < rows - 1) {
        ++row;
        return true;
    }
    return revealing || next < reveals.size();
}

void ScanBar::doit() {
    ScreenView::doit();
    if (enhancing || finished || gameClock - lastStep < static_cast<uint32_t>(kStepTicks)) return;
    lastStep = gameClock;
    ObjectRun run(this);
    if (!step()) {
        finish();
        dispose();
    }
}

// ---------------------------------------------------------------- start

void startImageScan() {
    ImageTool* tool = currentImageTool.get();
    Picture* picture = currentPicture.get();
    if (!tool || imageScanned || !picture || picture->level != IMAGE_MAX_LEVEL) return;
    imageScanned = 1;
    const bool enhancing = !(storyFlags && storyFlags->test(FLAG_TOOLS_SKIP_ANIMATION));

    if (currentUser) currentUser->setControls(0);
    curUseSystemCursor(CUR_WAIT);
    auto* bar = new ScanBar(enhancing);
    if (overlayArtDirty) resPurge(IMAGE_CLUE_VIEW, RES_VIEW);
    overlayArtDirty = 0;
    if (tool->effects) {
        if (tool->effects->isPlaying()) tool->effects->stop();
        tool->effects->loops = kScanLoops;
        tool->effects->playNumberFor(SOUND_SCAN, nullptr);
    }

    const VisibleWindow window = visibleWindow(*picture);
    picture->disposeOverlays();
    for (int i = 0; i < picture->clueCount && i < IMAGE_MAX_CLUES; ++i) {
        ImageClue& clue = picture->clues[static_cast<size_t>(i)];
        int width = 0, height = 0;
        artSize(clue.view, clue.loop, width, height);
        clue.right = clue.x + width / 4;
        clue.bottom = clue.y + height / 4;
        const bool across = inside(clue.x, window.left, window.width) || inside(clue.right, window.left, window.width);
        const bool down = inside(clue.y, window.top, window.height) || inside(clue.bottom, window.top, window.height);
        if (clue.quadrant != picture->quadrant || !across || !down) continue;
        Reveal reveal;
        reveal.clue = i;
        if (clue.x < window.left) reveal.leftClip = (window.left - clue.x) * 4;
        if (clue.right > window.left + window.width) reveal.rightClip = (clue.right - window.left - window.width) * 4;
        if (clue.y < window.top) reveal.topClip = (window.top - clue.y) * 4;
        if (clue.bottom > window.top + window.height) reveal.bottomClip = (clue.bottom - window.top - window.height) * 4;
        reveal.clipped = reveal.leftClip || reveal.rightClip || reveal.topClip || reveal.bottomClip;
        reveal.screenX = reveal.leftClip ? IMAGE_AREA_X : IMAGE_AREA_X + (clue.x - window.left) * 4;
        reveal.screenY = reveal.topClip ? IMAGE_AREA_Y : IMAGE_AREA_Y + (clue.y - window.top) * 4;
        ++picture->overlayCount;
        foundClues |= 1u << i;
        writeFoundClueRows();

        // The overlay shows a private copy of the art: the cached view is
        // never tinted, so a later scan finds it as it was.
        auto* overlay = new ScreenView;
        overlay->view = clue.view;
        overlay->loop = clue.loop;
        overlay->cel = 0;
        overlay->init(reveal.screenX, reveal.screenY);
        overlay->hide();
        if (overlay->sprite) {
            const ImageWindow whole{0, 0, overlay->sprite->image->height - 1, overlay->sprite->image->width - 1};
            replaceViewSprite(*overlay, cloneViewSprite(*overlay, reveal.screenX, reveal.screenY, whole,
                                                        kSpriteScaleOne));
            if (overlay->sprite) sprHide(overlay->sprite);
            if (enhancing) tintRows(overlay->sprite, 0, overlay->sprite->image->height - 1);
        }
        picture->overlays[static_cast<size_t>(i)] = overlay;
        reveal.overlay = overlay;
        bar->reveals.push_back(std::move(reveal));
    }
    std::stable_sort(bar->reveals.begin(), bar->reveals.end(),
                     [](const Reveal& a, const Reveal& b) { return a.screenY < b.screenY; });

    ScreenView* shown = picture->view.get();
    bar->rows = shown && shown->sprite ? shown->sprite->image->height : 0;
    if (bar->rows <= 0) bar->rows = 1;
    if (!enhancing) return;   // the bar's doit paces the steps

    ObjectRun run(bar);
    while (bar->step()) appComposeAndPace();
    appComposeAndPace();
    bar->finish();
    bar->dispose();
}

// ---------------------------------------------------------------- the form's rows

void writeFoundClueRows() {
    auto found = [](int clue) { return (foundClues >> clue) & 1u ? 1 : 0; };
    reportChoices[0] = found(0) | found(1);
    reportChoices[1] = found(2);
    reportChoices[2] = found(5);
    reportChoices[3] = 1;
    reportChoices[4] = 1;
    for (int entry = 5; entry <= 7; ++entry) reportChoices[entry] = found(entry);
}
