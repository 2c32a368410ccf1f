#pragma once
// The printed photo: the layout the photo doctoring tool printed last, kept
// for the rest of the game, shown as inventory item 29 and saved with the
// game. Pieces are relative to the photo's corner.
#include <array>
#include <cstdint>
#include <vector>

#include "game/framework/interface/inset.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/objects/list.h"
#include "game/framework/save_record/save_record.h"

class PrintedPhoto : public Object {
public:
    static constexpr int kMaxPieces = 30;

    PrintedPhoto();
    ~PrintedPhoto() override;   // the close-up's pictures go with it

    // Replaces the pieces (at most kMaxPieces are kept).
    void setPieces(const std::vector<PhotoElement>& newPieces);
    std::vector<PhotoElement> pieceList() const;
    // Opens the photo in the inventory close-up.
    void show();
    // The close-up's pictures, each deleted.
    void emptyInsetObjects();

    std::array<PhotoElement, kMaxPieces> pieces{};
    int32_t pieceCount = 0;
    List* insetObjects = nullptr;   // owned while the close-up is open
};

// The close-up of the printed photo: the inventory's close-up while open;
// closing gives that role back to the game's close-up and frees this one.
class PhotoInset : public InvInset {
public:
    explicit PhotoInset(InvInset* gameCloseUp);
    ~PhotoInset() override;
    void dispose() override;

    ObjectRef<InvInset> gameCloseUp;
};

// A piece drawn in the close-up.
class InsetObject : public InsetView {
public:
    InsetObject();
    void scaleTo(int scaleX, int scaleY);   // the rectangle follows
};

// The one printed photo, null until the first print (or a restore of a save
// holding one). Owned here.
extern PrintedPhoto* printedPhoto;
// Replaces the printed photo (null drops it).
void replacePrintedPhoto(PrintedPhoto* photo);
// The inventory item's action: the photo in the close-up; nothing without one.
void showPrintedPhoto();

constexpr int VIEW_PRINTED_PHOTO = 706;
constexpr int PRINTED_PHOTO_X = 155, PRINTED_PHOTO_Y = 90;
constexpr int PRINTED_PHOTO_W = 200, PRINTED_PHOTO_H = 240;
constexpr int PHOTO_CORNER_X = 260, PHOTO_CORNER_Y = 90;   // the tool's photo
