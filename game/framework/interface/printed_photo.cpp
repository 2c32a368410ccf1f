/*
 * Keeps the printed photo's pieces and draws them in a close-up. show makes a new PhotoInset
 * around the current close-up. The InvInset show makes it the global `invInset`, opens the photo
 * view, and then one InsetObject per piece is placed, scaled and drawn above the picture.
 * PhotoInset::dispose empties the pieces, closes like any close-up, hands `invInset` back to the
 * wrapped close-up and frees itself.
 */
#include "game/framework/interface/printed_photo.h"

#include "dvelt/gfx/advsprt.h"

PrintedPhoto* printedPhoto = nullptr;

namespace {

constexpr int kPicturePriority = 799, kPiecePriority = 800;

} // namespace

// ---------------------------------------------------------------- PrintedPhoto

PrintedPhoto::PrintedPhoto() { name = "printed photo"; }

PrintedPhoto::~PrintedPhoto() {
    emptyInsetObjects();
    objClear(insetObjects);
    if (printedPhoto == this) printedPhoto = nullptr;
}

void PrintedPhoto::setPieces(const std::vector<PhotoElement>& newPieces) {
    pieceCount = 0;
    for (const PhotoElement& piece : newPieces) {
        // Pieces past kMaxPieces are dropped: 35 given, 30 kept. Older entries past the new count
        // stay in the array but are not counted.
        if (pieceCount == kMaxPieces) break;
        pieces[static_cast<size_t>(pieceCount++)] = piece;
    }
}

std::vector<PhotoElement> PrintedPhoto::pieceList() const {
    // A negative count gives an empty list.
    return {pieces.begin(), pieces.begin() + (pieceCount < 0 ? 0 : pieceCount)};
}

void PrintedPhoto::emptyInsetObjects() {
    if (insetObjects && !insetObjects->isEmpty()) insetObjects->dispose();
}

void PrintedPhoto::show() {
    // A new inset for each showing.
    auto* inset = new PhotoInset(invInset);
    inset->show(VIEW_PRINTED_PHOTO, PRINTED_PHOTO_X, PRINTED_PHOTO_Y, PRINTED_PHOTO_W, PRINTED_PHOTO_H);
    // The picture sits at 799, just under the pieces at 800.
    if (inset->picture) inset->picture->setPriority(kPicturePriority);
    emptyInsetObjects();
    objReplace(insetObjects, new List);
    for (int i = 0; i < pieceCount; ++i) {
        const PhotoElement& piece = pieces[static_cast<size_t>(i)];
        auto* view = new InsetObject;
        // Element layout: 0 and 1 are the offset from the photo's corner, 2 to 4 view, loop and
        // cel, 5 and 6 the scale. An offset of (10, 20) lands at (165, 110).
        view->view = piece[2];
        view->loop = piece[3];
        view->cel = piece[4];
        view->init(piece[0] + PRINTED_PHOTO_X, piece[1] + PRINTED_PHOTO_Y);
        insetObjects->addToFront(view);
        // Scaled only after it is in the list; without a sprite nothing happens.
        view->scaleTo(piece[5], piece[6]);
        if (view->sprite) view->setPriority(kPiecePriority);
    }
}

void replacePrintedPhoto(PrintedPhoto* photo) {
    PrintedPhoto* old = printedPhoto;
    printedPhoto = photo;
    // Passing the current photo again destroys nothing; null only drops the old one.
    if (old && old != photo) objDestroy(old);
}

void showPrintedPhoto() {
    if (PrintedPhoto* photo = printedPhoto) photo->show();
}

// ---------------------------------------------------------------- PhotoInset

PhotoInset::PhotoInset(InvInset* closeUp) : gameCloseUp(closeUp) { name = "PhotoInset"; }

PhotoInset::~PhotoInset() {
    // The wrapped close-up gets the role back only if this still holds it.
    if (invInset == this) invInset = gameCloseUp.get();
}

void PhotoInset::dispose() {
    // Returns when this object is already on its way out.
    if (isDoomed()) return;
    ObjectRun run(this);
    if (PrintedPhoto* photo = printedPhoto) photo->emptyInsetObjects();
    InvInset::dispose();
    // By now the InvInset dispose has run, and the wrapped close-up is the close-up again.
    if (invInset == this) invInset = gameCloseUp.get();
    Object::dispose();   // freed when the tick is over
}

InsetObject::InsetObject() { name = "Inset Object"; }

void InsetObject::scaleTo(int scaleX, int scaleY) {
    if (!sprite) return;
    sprSetScale(sprite, scaleX, scaleY);
    copyRect();
}
