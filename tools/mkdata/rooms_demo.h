#pragma once
// The rooms' part of the demo data, drawn from the rooms' own tables: each
// room's placeholder picture shows its name and outlines every exit and
// feature with its name, so a person can walk the story by sight; the
// rooms' push buttons get two cels (up and pressed) with their label.
#include <string>
#include <vector>

#include "tools/mkdata/data_builder.h"

struct RoomTable;
struct CloseUpTable;
struct ViewRow;

namespace quorvane::mkdata {

void addRoomsDemo(DataBuilder& builder);
// The rooms' close-ups that no area draws itself: a view of the close-up's
// size naming it and outlining its features. Runs after every other part.
void addRoomCloseUpsDemo(DataBuilder& builder);

// The placeholder picture of a room: its name, and the exits, features and
// views of its table (a null table: a south exit only) outlined and named.
Bytes roomPlaceholderPicture(const std::string& roomName, const RoomTable* table);

// A text a placeholder picture draws, and the box it takes (its width by the
// font's cell height), in the picture's pixels.
struct LabelBox {
    std::string text;
    int x = 0, y = 0, w = 0, h = 0;
};
// The title lines and the exits', features' and views' labels of a room's
// placeholder picture; empty when no font can be had.
std::vector<LabelBox> roomPictureLabels(const std::string& roomName, const RoomTable* table);
// A picture several rooms draw (one reusing another's), the room of its
// number first: each room's rows are outlined on it, named with the room.
// The plain picture behind the scenes' films is not one of them: it is black
// below the strip that names its rooms.
struct SharedPicture {
    int number = 0;
    std::vector<const RoomTable*> rooms;
};
std::vector<SharedPicture> sharedRoomPictures();
std::vector<LabelBox> sharedPictureLabels(const SharedPicture& picture);
// The labels of the outlines a picture of these rooms draws: those there
// from the start, or (later) the dashed ones of what the rooms add later.
std::vector<std::string> roomPictureOutlines(const std::vector<const RoomTable*>& rooms, bool later);
// Where a picture of these rooms draws its outlines (the views' too), each
// with its label's text.
std::vector<LabelBox> roomPictureOutlineBoxes(const std::vector<const RoomTable*>& rooms);
// The views a room's code adds on every entry, past its table's build (a
// prop a script drives): its picture outlines them as its table's views.
std::vector<const ViewRow*> roomCodeViews(const RoomTable* table);
// The name and the features' labels of a close-up's picture.
std::vector<LabelBox> closeUpLabels(const CloseUpTable& closeUp);

} // namespace quorvane::mkdata
