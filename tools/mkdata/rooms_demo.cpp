#include "tools/mkdata/rooms_demo.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/framework/interface/invent.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/rooms/field/embassy_rooms.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/field/hotel_rooms.h"
#include "game/rooms/field/house_rooms.h"
#include "game/rooms/field/onyx_rooms.h"
#include "game/rooms/field/stakeout_rooms.h"
#include "game/rooms/home/contact_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "game/rooms/home/office_rooms.h"
#include "game/rooms/home/razer_place.h"
#include "platform/fonts.h"
#include "tools/mkdata/demo_fonts.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/interface_demo.h"

namespace quorvane::mkdata {

namespace {

constexpr int kWidth = 512, kHeight = 480;
constexpr uint16_t kBackdrop = rgb555(3, 5, 8);
constexpr uint16_t kTitle = rgb555(31, 31, 31);
constexpr uint16_t kExitColour = rgb555(8, 31, 8);
constexpr uint16_t kFeatureColour = rgb555(31, 24, 4);
constexpr uint16_t kViewColour = rgb555(12, 20, 31);

// Labelled push buttons: view, label.
struct Button {
    int view;
    const char* label;
};
constexpr Button kButtons[] = {
    {60501, "Play"}, {60502, "Restore"}, {60503, "Quit"}, {60001, "Restore"}, {60002, "Quit"},
};
constexpr int kButtonWidth = 112, kButtonHeight = 40;

class Canvas {
public:
    Canvas(int width, int height, uint16_t fill)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

    // Dashed: dashes of 4 pixels, 4 apart, round the outline.
    void frame(int x, int y, int w, int h, uint16_t colour, bool dashed = false) {
        for (int i = 0; i < w; ++i)
            if (!dashed || i / 4 % 2 == 0) {
                put(x + i, y, colour);
                put(x + i, y + h - 1, colour);
            }
        for (int j = 0; j < h; ++j)
            if (!dashed || j / 4 % 2 == 0) {
                put(x, y + j, colour);
                put(x + w - 1, y + j, colour);
            }
    }
    void fill(int x, int y, int w, int h, uint16_t colour) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) put(x + i, y + j, colour);
    }
    void text(platform::Font* font, const std::string& s, int x, int y, uint16_t colour) {
        if (font) font->draw(s, pixels_.data(), width_, width_, height_, x, y, colour);
    }
    std::vector<uint16_t>& pixels() { return pixels_; }

private:
    void put(int x, int y, uint16_t colour) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = colour;
    }
    int width_, height_;
    std::vector<uint16_t> pixels_;
};

struct Fonts {
    std::unique_ptr<platform::Fonts> all = demoFonts();
    std::unique_ptr<platform::Font> title = all ? all->open(2, 24, platform::FONT_BOLD) : nullptr;
    std::unique_ptr<platform::Font> label = all ? all->open(2, 13, 0) : nullptr;
};

// A hotspot outlined on a picture, named by a label of its colour. A view's
// outline is where the game draws the view over the picture: its label goes
// outside, and no label goes inside. One a room adds only later is dashed,
// its label saying when it comes.
struct Spot {
    std::string name;
    KitRect rect;
    uint16_t colour;
    bool later = false;
    bool covered = false;
};

bool overlaps(const LabelBox& box, int x, int y, int w, int h) {
    return box.x < x + w && x < box.x + box.w && box.y < y + h && y < box.y + box.h;
}

// Whether a box would hide part of a spot: any of an outline's edges, or
// anything of a view's place (the view covers the box).
bool hides(const LabelBox& box, const Spot& s) {
    const KitRect& r = s.rect;
    if (s.covered) return overlaps(box, r.x, r.y, r.w, r.h);
    return overlaps(box, r.x, r.y, r.w, 1) || overlaps(box, r.x, r.y + r.h - 1, r.w, 1) ||
           overlaps(box, r.x, r.y, 1, r.h) || overlaps(box, r.x + r.w - 1, r.y, 1, r.h);
}

// The title: the rooms that draw the picture, a few to a line, from the top
// or, under the texts that the rooms of a shared backdrop draw, at the bottom;
// moved along its rows, then down (up from the bottom), to where it hides no
// outline, when there is such a place.
std::vector<LabelBox> titleLines(Fonts& f, const std::vector<std::string>& rooms, bool atBottom,
                                 const std::vector<Spot>& spots, const std::vector<LabelBox>& reserved) {
    constexpr size_t kPerLine = 3;
    constexpr int kLineHeight = 30, kMargin = 40, kStep = 8;
    std::vector<LabelBox> lines;
    if (!f.title) return lines;
    const int count = static_cast<int>((rooms.size() + kPerLine - 1) / kPerLine);
    int widest = 0;
    for (size_t i = 0; i < rooms.size(); i += kPerLine) {
        std::string line;
        for (size_t j = i; j < std::min(rooms.size(), i + kPerLine); ++j) line += (j > i ? " / " : "") + rooms[j];
        lines.push_back({line, 0, static_cast<int>(i / kPerLine) * kLineHeight, f.title->width(line),
                         f.title->metrics().cellHeight});
        widest = std::max(widest, lines.back().w);
    }
    const int blockHeight = (count - 1) * kLineHeight + f.title->metrics().cellHeight;
    const int first = atBottom ? kHeight - 10 - count * kLineHeight : kMargin;
    auto clearAt = [&](int x, int y) {
        for (const LabelBox& line : lines) {
            const LabelBox at{line.text, x, y + line.y, line.w, line.h};
            if (std::any_of(spots.begin(), spots.end(), [&](const Spot& s) { return hides(at, s); })) return false;
            if (std::any_of(reserved.begin(), reserved.end(), [&](const LabelBox& r) { return overlaps(at, r.x, r.y, r.w, r.h); }))
                return false;
        }
        return true;
    };
    int left = kMargin, top = first;
    bool found = false;
    for (int dy = 0; !found && dy + blockHeight <= kHeight; dy += kStep) {
        const int y = atBottom ? first - dy : first + dy;
        if (y < 0 || y + blockHeight > kHeight) continue;
        for (int x = kMargin; !found && x + widest <= kWidth; x += kStep)
            if (clearAt(x, y)) {
                left = x;
                top = y;
                found = true;
            }
    }
    for (LabelBox& line : lines) {
        line.x = left;
        line.y += top;
    }
    return lines;
}

bool clear(const LabelBox& box, const std::vector<LabelBox>& taken) {
    return std::none_of(taken.begin(), taken.end(), [&](const LabelBox& t) {
        return box.x < t.x + t.w && t.x < box.x + box.w && box.y < t.y + t.h && t.y < box.y + box.h;
    });
}

// Where each spot's label goes: inside its outline's top-left corner when
// that is free, else just above or below the outline or inside its other
// corners, else the free place nearest that corner; never over another
// label or the title, never past the picture's edge. A covered spot's label
// goes just above its outline, else the free place nearest that above it,
// and no label goes inside a covered outline. A label's box is its plate, a
// pixel wider than the text on each side.
std::vector<LabelBox> placeLabels(Fonts& f, int width, int height, const std::vector<LabelBox>& reserved,
                                  const std::vector<Spot>& spots) {
    std::vector<LabelBox> labels;
    if (!f.label) return labels;
    std::vector<LabelBox> taken = reserved;
    for (const Spot& s : spots)
        if (s.covered) taken.push_back({s.name, s.rect.x, s.rect.y, s.rect.w, s.rect.h});
    const int h = f.label->metrics().cellHeight;
    for (const Spot& s : spots) {
        const int w = f.label->width(s.name) + 2;
        const KitRect& r = s.rect;
        auto fit = [&](int x, int y) {
            return LabelBox{s.name, std::clamp(x, 0, std::max(0, width - w)), std::clamp(y, 0, std::max(0, height - h)),
                            w, h};
        };
        const LabelBox wanted = s.covered ? fit(r.x, r.y - h - 1) : fit(r.x + 2, r.y + 2);
        // A view may be wider or taller than its outline: its label stays
        // above it, the one side it never covers.
        const std::vector<LabelBox> candidates =
            s.covered ? std::vector<LabelBox>{wanted, fit(r.x + r.w - w, r.y - h - 1)}
                      : std::vector<LabelBox>{wanted, fit(r.x, r.y - h - 1), fit(r.x, r.y + r.h + 1),
                                              fit(r.x + 2, r.y + r.h - h - 2), fit(r.x + r.w - w - 2, r.y + 2)};
        LabelBox chosen = wanted;
        bool found = false;
        for (const LabelBox& c : candidates)
            if (clear(c, taken) && (!s.covered || c.y + h < r.y)) {
                chosen = c;
                found = true;
                break;
            }
        // The nearest free place, on a grid of 2 pixels: above a covered
        // spot when there is room, else anywhere.
        for (const bool above : {s.covered, false}) {
            long best = -1;
            for (int y = 0; !found && y + h <= height; y += 2)
                for (int x = 0; x + w <= width; x += 2) {
                    const long dx = x - wanted.x, dy = y - wanted.y, distance = dx * dx + dy * dy;
                    if ((best >= 0 && distance >= best) || (above && y + h >= r.y)) continue;
                    const LabelBox c{s.name, x, y, w, h};
                    if (!clear(c, taken)) continue;
                    best = distance;
                    chosen = c;
                }
            found = found || best >= 0;
        }
        taken.push_back(chosen);
        labels.push_back(chosen);
    }
    return labels;
}

// A stand-in (no table) shows its one exit.
enum class Outlines { Table, StandIn };

bool sameRect(const KitRect& a, const KitRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The row a later entry names: its exit's or feature's name and place.
struct LaterSpot {
    const char* name = nullptr;
    const KitRect* rect = nullptr;
    bool exit = false;
};
LaterSpot laterSpot(const LaterRow& later) {
    if (later.exit) return {later.exit->name, &later.exit->rect, true};
    if (later.feature) return {later.feature->name, &later.feature->rect, false};
    return {};
}

// The rows of a table: those there from the start, those it adds later (a
// row of the table listed among them, or one of their own) named with when
// they come; `room` follows each name on a picture several rooms draw.
void addTableSpots(std::vector<Spot>& spots, const RoomTable& table, const std::string& room) {
    auto named = [&](const char* name, const LaterRow* later) {
        std::string text = name;
        if (!room.empty()) text += " (" + room + ")";
        if (later) text += std::string(": ") + later->when;
        return text;
    };
    std::set<const LaterRow*> inTable;
    // The row of the table's later list of that name and place, if any.
    auto laterRow = [&](const char* name, const KitRect& rect) -> const LaterRow* {
        for (const LaterRow& later : table.later)
            if (const LaterSpot s = laterSpot(later); s.name && std::string_view(s.name) == name && sameRect(*s.rect, rect)) {
                inTable.insert(&later);
                return &later;
            }
        return nullptr;
    };
    for (const ExitRow& e : table.exits) {
        const LaterRow* later = laterRow(e.name, e.rect);
        spots.push_back({named(e.name, later), e.rect, kExitColour, later != nullptr});
    }
    for (const FeatureRow& r : table.features) {
        const LaterRow* later = laterRow(r.name, r.rect);
        spots.push_back({named(r.name, later), r.rect, kFeatureColour, later != nullptr});
    }
    for (const LaterRow& later : table.later)
        if (const LaterSpot s = laterSpot(later); s.name && !inTable.count(&later))
            spots.push_back({named(s.name, &later), *s.rect, s.exit ? kExitColour : kFeatureColour, true});
    std::vector<const ViewRow*> views;
    for (const ViewRow& v : table.views) views.push_back(&v);
    for (const ViewRow* v : roomCodeViews(&table)) views.push_back(v);
    for (const ViewRow* v : views)
        spots.push_back({named(v->name, nullptr), KitRect{v->x, v->y, 32, 32}, kViewColour, false, true});
}

// Every room's rows on a picture; a picture several rooms draw names the
// room of each.
std::vector<Spot> spotsOf(std::span<const RoomTable* const> tables, Outlines outlines) {
    std::vector<Spot> spots;
    if (outlines == Outlines::StandIn) {
        spots.push_back({"SouthExit", SOUTH_EXIT_RECT, kExitColour});
        return spots;
    }
    for (const RoomTable* table : tables)
        if (table) addTableSpots(spots, *table, tables.size() > 1 ? table->name : "");
    return spots;
}

// A room with no picture of its own keeps the one drawn last and shows its
// computer's screen over it: the lessons room keeps the training room's or
// its side view's (its idle timeout leaves either for it). Around the screen
// those pictures show no label (the west exit's read as a way out of the
// lessons), and a line under the south exit names the room that keeps them.
struct KeptPicture {
    int picture;
    const char* keeper;
};
constexpr KeptPicture kKeptPictures[] = {{5000, "Rm5100"}, {5200, "Rm5100"}};
constexpr int kScreenTop = 16, kScreenBottom = 400;   // the computer's screen: the play area's width, y 16 to 399
constexpr int kKeptNoteY = 440;

const KeptPicture* keptPicture(int number) {
    for (const KeptPicture& kept : kKeptPictures)
        if (kept.picture == number) return &kept;
    return nullptr;
}

// The strips a kept picture shows around the computer's screen.
std::vector<LabelBox> aroundTheScreen(int picture) {
    if (!keptPicture(picture)) return {};
    return {{"", 0, 0, kWidth, kScreenTop}, {"", 0, kScreenBottom, kWidth, kHeight - kScreenBottom}};
}

// The title and every spot's label as the picture draws them; the title
// goes to the bottom when no room of its number draws it (a backdrop whose
// rooms draw texts at the top).
std::vector<LabelBox> pictureLabels(Fonts& f, const std::vector<std::string>& rooms, const std::vector<Spot>& spots,
                                    bool titleAtBottom, int picture) {
    const std::vector<LabelBox> strips = aroundTheScreen(picture);
    std::vector<LabelBox> all = titleLines(f, rooms, titleAtBottom, spots, strips);
    std::vector<LabelBox> reserved = all;
    reserved.insert(reserved.end(), strips.begin(), strips.end());
    const std::vector<LabelBox> named = placeLabels(f, kWidth, kHeight, reserved, spots);
    all.insert(all.end(), named.begin(), named.end());
    return all;
}

// Outlines first, then the title lines and the labels over them, each on a
// plate of the backdrop so no outline runs through its text.
void drawSpots(Canvas& c, Fonts& f, const std::vector<Spot>& spots, const std::vector<LabelBox>& labels,
               size_t titles) {
    for (const Spot& s : spots) c.frame(s.rect.x, s.rect.y, s.rect.w, s.rect.h, s.colour, s.later);
    for (size_t i = 0; i < titles && i < labels.size(); ++i) {
        c.fill(labels[i].x, labels[i].y, labels[i].w, labels[i].h, kBackdrop);
        c.text(f.title.get(), labels[i].text, labels[i].x, labels[i].y, kTitle);
    }
    for (size_t i = 0; i < spots.size() && titles + i < labels.size(); ++i) {
        const LabelBox& l = labels[titles + i];
        c.fill(l.x, l.y, l.w, l.h, kBackdrop);
        c.text(f.label.get(), l.text, l.x + 1, l.y, spots[i].colour);
    }
}

Bytes roomPicture(Fonts& f, const std::vector<std::string>& rooms, std::span<const RoomTable* const> tables,
                  Outlines outlines, bool titleAtBottom = false, int number = 0) {
    Canvas c(kWidth, kHeight, kBackdrop);
    const std::vector<Spot> spots = spotsOf(tables, outlines);
    const std::vector<LabelBox> labels = pictureLabels(f, rooms, spots, titleAtBottom, number);
    const size_t titles = labels.size() - std::min(labels.size(), spots.size());
    drawSpots(c, f, spots, labels, titles);
    if (const KeptPicture* kept = keptPicture(number))
        c.text(f.label.get(), std::string(kept->keeper) + " shows its computer over this picture", 4, kKeptNoteY, kTitle);
    TgaSpec picture;
    picture.pixels = std::move(c.pixels());
    return tgaBytes(picture);
}

Bytes buttonView(Fonts& f, const char* label) {
    AtsSpec view;
    view.animations.emplace_back();
    for (int pressed = 0; pressed < 2; ++pressed) {
        Canvas c(kButtonWidth, kButtonHeight, pressed ? rgb555(6, 10, 16) : rgb555(10, 16, 24));
        c.frame(0, 0, kButtonWidth, kButtonHeight, kTitle);
        c.text(f.title.get(), label, 12 + pressed, 6 + pressed, kTitle);
        view.animations.back().push_back(atsFrame16(kButtonWidth, kButtonHeight, c.pixels(), 1, 0, 0));
    }
    return atsBytes(view);
}

// A close-up's features, placed relative to the close-up.
std::vector<Spot> closeUpSpots(const CloseUpTable& closeUp) {
    std::vector<Spot> spots;
    const KitRect& r = closeUp.rect;
    for (const InsetFeatureRow& row : closeUp.features)
        spots.push_back({row.name, KitRect{row.rect.x - r.x, row.rect.y - r.y, row.rect.w, row.rect.h}, kFeatureColour});
    return spots;
}

std::vector<LabelBox> closeUpLabelBoxes(Fonts& f, const CloseUpTable& closeUp) {
    std::vector<LabelBox> all;
    if (f.title) all.push_back({closeUp.name, 12, 8, f.title->width(closeUp.name), f.title->metrics().cellHeight});
    const std::vector<LabelBox> named = placeLabels(f, closeUp.rect.w, closeUp.rect.h, all, closeUpSpots(closeUp));
    all.insert(all.end(), named.begin(), named.end());
    return all;
}

// A close-up's picture: a view of its size that names it and outlines its
// features (placed in the play area, so drawn relative to the close-up).
Bytes closeUpView(Fonts& f, const CloseUpTable& closeUp) {
    const KitRect& r = closeUp.rect;
    Canvas c(r.w, r.h, kBackdrop);
    c.frame(0, 0, r.w, r.h, kTitle);
    const std::vector<Spot> spots = closeUpSpots(closeUp);
    const std::vector<LabelBox> labels = closeUpLabelBoxes(f, closeUp);
    const size_t titles = labels.size() - std::min(labels.size(), spots.size());
    drawSpots(c, f, spots, labels, titles);
    AtsSpec view;
    view.animations.emplace_back();
    view.animations.back().push_back(atsFrame16(r.w, r.h, c.pixels(), 1, 0, 0));
    return atsBytes(view);
}

bool hasResource(const DataBuilder& builder, int type, int number) {
    return std::any_of(builder.entries().begin(), builder.entries().end(),
                       [&](const ArchiveEntry& e) { return e.type == type && e.number == number; });
}

// The rooms that draw each picture, the room of its number first.
std::map<int, std::vector<const RoomTable*>> picturesOf(std::initializer_list<std::span<const RoomTable* const>> lists) {
    std::map<int, std::vector<const RoomTable*>> pictures;
    for (std::span<const RoomTable* const> tables : lists)
        for (const RoomTable* table : tables) {
            if (table->picture <= 0) continue;
            std::vector<const RoomTable*>& rooms = pictures[table->picture];
            if (roomNumberOf(table->name) == table->picture) rooms.insert(rooms.begin(), table);
            else rooms.push_back(table);
        }
    return pictures;
}

std::vector<std::string> namesOf(const std::vector<const RoomTable*>& tables) {
    std::vector<std::string> names;
    for (const RoomTable* table : tables) names.emplace_back(table->name);
    return names;
}

// A backdrop no room of its number draws keeps its title at the bottom.
bool titleAtBottom(int picture, const std::vector<const RoomTable*>& tables) {
    return tables.size() > 1 && roomNumberOf(tables.front()->name) != picture;
}

// The plain picture: scene rooms draw it behind their films and talks (the
// developer rooms draw it as well). It is black wherever a film plays (the
// play area below the top strip) and the talks' choices stand, so nothing
// shows through an interlaced film's blank lines or behind the choices; the
// scene rooms (those with nothing to click) are named along the top strip,
// above the films.
constexpr int kPlainPicture = 1;
constexpr int kFilmTop = 16;

Bytes plainPicture(Fonts& f, const std::vector<const RoomTable*>& tables) {
    Canvas c(kWidth, kHeight, rgb555(0, 0, 0));
    std::string names;
    for (const RoomTable* table : tables)
        if (table->exits.empty() && table->features.empty() && table->views.empty())
            names += (names.empty() ? "" : " / ") + std::string(table->name);
    if (f.label && f.label->metrics().cellHeight < kFilmTop) c.text(f.label.get(), names, 4, 1, kTitle);
    TgaSpec picture;
    picture.pixels = std::move(c.pixels());
    return tgaBytes(picture);
}

// One placeholder a picture: the title names every room that draws it, and
// every room's rows are outlined, each named with its room when there are
// several.
void addRoomPictures(DataBuilder& builder, Fonts& fonts,
                     std::initializer_list<std::span<const RoomTable* const>> lists) {
    for (const auto& [number, tables] : picturesOf(lists)) {
        if (hasResource(builder, TYPE_PIC, number)) continue;
        builder.add(TYPE_PIC, number,
                    number == kPlainPicture
                        ? plainPicture(fonts, tables)
                        : roomPicture(fonts, namesOf(tables), tables, Outlines::Table, titleAtBottom(number, tables),
                                      number),
                    0, Packing::Zlib);
    }
}

} // namespace

std::vector<const ViewRow*> roomCodeViews(const RoomTable* table) {
    if (table == &kRm36000Table) return {&minuteMax36000()};
    return {};
}

void addRoomCloseUpsDemo(DataBuilder& builder) {
    Fonts fonts;
    std::set<int> drawn;
    auto addCloseUp = [&](const CloseUpTable& closeUp) {
        if (closeUp.view <= 0 || closeUp.rect.w <= 0 || closeUp.rect.h <= 0) return;
        if (hasResource(builder, TYPE_VIEW, closeUp.view) || !drawn.insert(closeUp.view).second) return;
        builder.add(TYPE_VIEW, closeUp.view, closeUpView(fonts, closeUp), 0, Packing::Zlib);
    };
    for (std::span<const RoomTable* const> tables : {homeRoomTables(), fieldRoomTables(), houseRoomTables(),
                                                     hotelRoomTables(), stakeoutRoomTables(), onyxRoomTables()})
        for (const RoomTable* table : tables)
            for (const FeatureRow& row : table->features)
                if (row.closeUp) addCloseUp(*row.closeUp);
    // Those the rooms open from their code.
    for (std::span<const CloseUpTable* const> opened :
         {houseCloseUps(), razerCloseUps(), deskCloseUps(), embassyDeskCloseUps()})
        for (const CloseUpTable* closeUp : opened) addCloseUp(*closeUp);
    for (const CloseUpTable* closeUp : {&kPackCloseUp38300, &kDiskInset35701, &kZavizurivInset26000}) addCloseUp(*closeUp);
    // The items' close-ups, named as their items, where the game opens them.
    for (int item = 0; item < MAX_INVENTORY; ++item) {
        const int view = inventoryItemInfo(item).action;
        if (view <= ITEM_ACTION_NONE || view == ITEM_ACTION_PRINTED_PHOTO || view >= ITEM_ACTION_FIRST_PAGE) continue;
        const std::string name = demoItemName(item);
        addCloseUp(CloseUpTable{.name = name.c_str(), .view = view});
    }
}

Bytes roomPlaceholderPicture(const std::string& roomName, const RoomTable* table) {
    Fonts fonts;
    const RoomTable* const tables[] = {table};
    return roomPicture(fonts, {roomName}, tables, table ? Outlines::Table : Outlines::StandIn);
}

std::vector<LabelBox> roomPictureLabels(const std::string& roomName, const RoomTable* table) {
    Fonts fonts;
    const RoomTable* const tables[] = {table};
    return pictureLabels(fonts, {roomName}, spotsOf(tables, table ? Outlines::Table : Outlines::StandIn), false,
                         table ? table->picture : 0);
}

std::vector<SharedPicture> sharedRoomPictures() {
    std::vector<SharedPicture> shared;
    for (const auto& [number, tables] : picturesOf({homeRoomTables(), fieldRoomTables(), houseRoomTables()}))
        if (tables.size() > 1 && number != kPlainPicture) shared.push_back({number, tables});
    return shared;
}

std::vector<LabelBox> sharedPictureLabels(const SharedPicture& picture) {
    Fonts fonts;
    return pictureLabels(fonts, namesOf(picture.rooms), spotsOf(picture.rooms, Outlines::Table),
                         titleAtBottom(picture.number, picture.rooms), picture.number);
}

std::vector<std::string> roomPictureOutlines(const std::vector<const RoomTable*>& rooms, bool later) {
    std::vector<std::string> names;
    for (const Spot& spot : spotsOf(rooms, Outlines::Table))
        if (spot.later == later) names.push_back(spot.name);
    return names;
}

std::vector<LabelBox> roomPictureOutlineBoxes(const std::vector<const RoomTable*>& rooms) {
    std::vector<LabelBox> boxes;
    for (const Spot& spot : spotsOf(rooms, Outlines::Table))
        boxes.push_back({spot.name, spot.rect.x, spot.rect.y, spot.rect.w, spot.rect.h});
    return boxes;
}

std::vector<LabelBox> closeUpLabels(const CloseUpTable& closeUp) {
    Fonts fonts;
    return closeUpLabelBoxes(fonts, closeUp);
}

void addRoomsDemo(DataBuilder& builder) {
    Fonts fonts;
    addRoomPictures(builder, fonts, {homeRoomTables(), fieldRoomTables(), houseRoomTables()});
    // The apartment's and the Lange scene's text choices.
    builder.add(TYPE_TEXT, 57000,
                msgBytes({"Who are you?", "Tell me about Max", "Give Max to the Kneecaps", "Let Max live",
                          "The Kneecaps can have him", "Max stays alive"}));
    builder.add(TYPE_TEXT, 57100, msgBytes({"Put the gun down", "Let's talk"}));
    for (const RoomRow& row : homeRoomRows()) {
        const int number = roomNumberOf(row.name);
        if (row.make || number <= 0 || hasResource(builder, TYPE_PIC, number)) continue;
        builder.add(TYPE_PIC, number, roomPicture(fonts, {row.name}, {}, Outlines::StandIn), 0, Packing::Zlib);
    }
    for (const Button& b : kButtons) builder.add(TYPE_VIEW, b.view, buttonView(fonts, b.label), 0, Packing::Zlib);
    // Pictures a room draws by a number of its own rather than its table's
    // (the bullpen's plain state, the interrogation room's talk).
    struct OwnPicture {
        std::string_view room;
        int picture;
    };
    constexpr OwnPicture kOwnPictures[] = {{"Rm25000", 25000}, {"Rm23001", 23000}};
    for (const OwnPicture& own : kOwnPictures)
        for (const RoomTable* table : homeRoomTables())
            if (table->name == own.room && !hasResource(builder, TYPE_PIC, own.picture))
                builder.add(TYPE_PIC, own.picture, roomPicture(fonts, {table->name}, {&table, 1}, Outlines::Table), 0,
                            Packing::Zlib);
}

} // namespace quorvane::mkdata
