// The saved-game chooser without a window: which files it lists, which names
// it accepts, and what keys, typing and the pointer do.
#include "platform/file_chooser_model.h"
#include "platform/host/path_map.h"
#include "platform/sdl/file_chooser_paint.h"
#include "platform/sdl/label_font.h"
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kSaves = {"alpha.sgm", "b.SGM", "c.sgm"};

FileChooserModel chooser(ChooserKind kind, std::vector<std::string> names = kSaves) {
    return FileChooserModel(kind, "sgm", std::move(names), 640, 480);
}

int centreX(const ScreenRect& r) { return r.x + r.w / 2; }
int centreY(const ScreenRect& r) { return r.y + r.h / 2; }

} // namespace

TEST(FileChooserModel, ListsOnlySavedGamesSorted) {
    const std::vector<FolderEntry> entries = {
        {"zeta.sgm", false}, {"notes.txt", false}, {"Upper.SGM", false}, {"dir.sgm", true},
        {".sgm", false},     {"sgm", false},       {"a.sgm.bak", false}, {"alpha.sgm", false},
        // Listed and restored as they stand: a blank, a dot inside, a foreign letter.
        {"Target Harmonica.sgm", false}, {"a..b.sgm", false}, {"\xC3\xA9t\xC3\xA9.sgm", false},
        // Not listed, and no name typed makes them: hidden, a separator of
        // the game's paths (it would be looked for in another folder), a
        // control character.
        {".hidden.sgm", false}, {"back\\slash.sgm", false}, {"tab\t.sgm", false}};
    EXPECT_EQ(FileChooserModel::savedGames(entries, "sgm"),
              (std::vector<std::string>{"Target Harmonica.sgm", "Upper.SGM", "a..b.sgm", "alpha.sgm", "zeta.sgm",
                                        "\xC3\xA9t\xC3\xA9.sgm"}));
}

TEST(FileChooserModel, TheFileNameASaveIsWrittenUnder) {
    // The one rule the chooser judges by and the file layer writes by.
    struct Case { std::string chosen; std::string file; };
    const Case cases[] = {
        {"slot 1", "slot 1.sgm"},        {"slot.SGM", "slot.SGM"},       {"slot.sg", "slot.sgm"},
        {"slot.", "slot.sgm"},           {"slot.sgm ", "slot.sgm"},      {"my.game.sgm", "my.game.sgm"},
        {"a..b", "a.sgm"},               {".", ".sgm"},                  {"..", ".sgm"},
        {"/s/my.games/slot", "/s/my.games/slot.sgm"}, {"C:\\My.Games\\x.bak", "C:\\My.Games\\x.sgm"},
    };
    for (const Case& c : cases) EXPECT_EQ(savedGameFileName(c.chosen, "sgm"), c.file) << c.chosen;
}

TEST(FileChooserModel, KeysAndTyping) {
    // One step: typed text (vkey 0) or a key.
    struct Step { uint32_t vkey; std::string typed; };
    struct Case {
        const char* what;
        ChooserKind kind;
        std::vector<Step> steps;
        ChooserOutcome outcome;     // of the last step
        std::string chosen;         // when the outcome is Ok
        std::string text;           // the field afterwards
        bool statusShown;
    };
    const ChooserKind open = ChooserKind::Open, save = ChooserKind::Save;
    const Case cases[] = {
        {"down twice picks the second", open, {{VK_DOWN, ""}, {VK_DOWN, ""}, {VK_RETURN, ""}},
         ChooserOutcome::Ok, "b.SGM", "b.SGM", false},
        {"up from nothing picks the last", open, {{VK_UP, ""}, {VK_RETURN, ""}}, ChooserOutcome::Ok, "c.sgm", "c.sgm", false},
        {"down stops at the end", open, {{VK_NEXT, ""}, {VK_DOWN, ""}}, ChooserOutcome::Stay, "", "c.sgm", false},
        {"typed stem opens its file", open, {{0, "b"}, {VK_RETURN, ""}}, ChooserOutcome::Ok, "b.SGM", "b", false},
        {"unknown name stays open", open, {{0, "zz"}, {VK_RETURN, ""}}, ChooserOutcome::Stay, "", "zz", true},
        {"new name saves", save, {{0, "new game"}, {VK_RETURN, ""}}, ChooserOutcome::Ok, "new game", "new game", false},
        {"empty name stays", save, {{VK_RETURN, ""}}, ChooserOutcome::Stay, "", "", true},
        {"climbing out is refused", save, {{0, "../x"}, {VK_RETURN, ""}}, ChooserOutcome::Stay, "", "../x", true},
        {"a separator is refused", save, {{0, "a/b"}, {VK_RETURN, ""}}, ChooserOutcome::Stay, "", "a/b", true},
        {"a backslash is refused", save, {{0, "a\\b"}, {VK_RETURN, ""}}, ChooserOutcome::Stay, "", "a\\b", true},
        {"replacing asks first", save, {{0, "alpha"}, {VK_RETURN, ""}}, ChooserOutcome::Stay, "", "alpha", true},
        {"OK again replaces", save, {{0, "alpha"}, {VK_RETURN, ""}, {VK_RETURN, ""}},
         ChooserOutcome::Ok, "alpha.sgm", "alpha", true},
        {"an edit withdraws the question", save,
         {{0, "alpha"}, {VK_RETURN, ""}, {VK_BACK, ""}, {0, "a"}, {VK_RETURN, ""}},
         ChooserOutcome::Stay, "", "alpha", true},
        {"backspace and foreign letters", save, {{0, "ab\xC3\xA9" "c"}, {VK_BACK, ""}}, ChooserOutcome::Stay, "", "ab", false},
        {"escape cancels", save, {{0, "x"}, {VK_ESCAPE, ""}}, ChooserOutcome::Cancel, "", "x", false},
    };
    for (const Case& c : cases) {
        FileChooserModel m = chooser(c.kind);
        ChooserOutcome last = ChooserOutcome::Stay;
        for (const Step& s : c.steps) {
            if (s.vkey) {
                last = m.keyDown(s.vkey);
            } else {
                m.typeText(s.typed);
                last = ChooserOutcome::Stay;
            }
        }
        EXPECT_EQ(last, c.outcome) << c.what;
        if (c.outcome == ChooserOutcome::Ok) {
            EXPECT_EQ(m.chosenName(), c.chosen) << c.what;
        }
        EXPECT_EQ(m.text(), c.text) << c.what;
        EXPECT_EQ(!m.status().empty(), c.statusShown) << c.what;
    }
}

TEST(FileChooserModel, FindsTheFileTheFileLayerOpens) {
    // A save folder whose names differ from the typed ones in case only. For
    // each name typed and OK pressed: the chooser's status line, and the file
    // it hands on after OK again (Open: the one restored; Save: the one the
    // game writes, as it puts the extension on a name without one), which
    // must be the file the file layer opens for the typed name.
    const fs::path folder = fs::temp_directory_path() / ("quorvane-names-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name :
         {"region7.sgm", "tunisia.sgm", "Twin.sgm", "twin.sgm", "TWIN.SGM", "notes.txt", ".hidden.sgm"})
        std::ofstream(folder / name) << "x";
    std::vector<FolderEntry> entries;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        entries.push_back({e.path().filename().string(), e.is_directory()});
    PathMap map;
    map.dataFolder = folder.string();

    const std::string exists = "It exists already: OK again replaces it.", none = "There is no saved game of that name.";
    struct Case { ChooserKind kind; std::string typed; std::string status; std::string file; };
    const ChooserKind open = ChooserKind::Open, save = ChooserKind::Save;
    const Case cases[] = {
        {save, "REGION7.sgm", exists, "region7.sgm"},
        {save, "Region7", exists, "region7.sgm"},
        {save, "region7.SGM", exists, "region7.sgm"},
        {save, "fresh.sgm", "", "fresh.sgm"},
        {open, "Tunisia.sgm", "", "tunisia.sgm"},
        {open, "TUNISIA", "", "tunisia.sgm"},
        {open, "tWIN.sgm", "", "TWIN.SGM"},            // the smallest of the case variants
        {open, "twin.sgm", "", "twin.sgm"},            // the exact spelling first
        {open, "Twin", "", "Twin.sgm"},
        {open, "tunisia.sgm.bak", none, ""},
        {open, "notes.txt", none, ""},
        {open, ".hidden.sgm", "A name cannot begin with a dot.", ""},   // there, rightly not listed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FileChooserModel m(c.kind, "sgm", FileChooserModel::savedGames(entries, "sgm"), 640, 480);
        m.typeText(c.typed);
        ChooserOutcome outcome = m.keyDown(VK_RETURN);
        EXPECT_EQ(m.status(), c.status);
        if (outcome == ChooserOutcome::Stay) outcome = m.keyDown(VK_RETURN);
        EXPECT_EQ(outcome == ChooserOutcome::Ok ? m.chosenName() : std::string(), c.file);
        if (c.file.empty()) continue;
        const bool stem = c.typed.find('.') == std::string::npos;
        const std::string written = savedGameFileName(c.typed, "sgm");
        const std::optional<std::string> opened =
            mapGamePath(map, c.kind == save ? written : c.typed + (stem ? ".sgm" : ""));
        ASSERT_TRUE(opened);
        EXPECT_EQ(fs::path(*opened).filename().string(), c.file);
    }
    fs::remove_all(folder);
}

TEST(FileChooserModel, JudgesTheNameTheFileIsWrittenUnder) {
    // The save folder's saved games, among them names with a dot inside, a
    // foreign letter and a blank. For each name typed (or row picked) and OK
    // pressed: the status line, and what OK again hands on (empty: the
    // chooser stays open). A typed name is judged by the file the game
    // writes for it, the extension put at its first dot, so a name that
    // ends up as a listed file asks before it replaces it, and one that
    // would make a file the chooser cannot list is refused saying why.
    const std::vector<std::string> listed = {"Chopper.sgm", "Target Harmonica.sgm", "a..b.sgm",
                                             "region7.sgm", "\xC3\xA9t\xC3\xA9.sgm"};
    const std::string exists = "It exists already: OK again replaces it.",
                      dot = "A name cannot begin with a dot.",
                      separator = "A name cannot hold '/' or '\\'.",
                      none = "There is no saved game of that name.";
    const ChooserKind open = ChooserKind::Open, save = ChooserKind::Save;
    struct Case { ChooserKind kind; std::string typed; bool picked; std::string status; std::string chosen; };
    const Case cases[] = {
        {save, "region7.sg", false, exists, "region7.sgm"},
        {save, "region7.", false, exists, "region7.sgm"},
        {save, "region7.game", false, exists, "region7.sgm"},
        {save, "region7.sgm ", false, exists, "region7.sgm"},
        {save, "Region7", false, exists, "region7.sgm"},
        {save, "Target Harmonica", false, exists, "Target Harmonica.sgm"},
        {save, "a..b.sgm", true, exists, "a..b.sgm"},   // that file, not a.sgm
        {save, "\xC3\xA9t\xC3\xA9.sgm", true, exists, "\xC3\xA9t\xC3\xA9.sgm"},
        {save, "fresh", false, "", "fresh"},
        {save, "a..b", false, "", "a..b"},                  // written as a.sgm
        {save, ".", false, dot, ""},
        {save, ".sgm", false, dot, ""},
        {save, ".hidden.sgm", false, dot, ""},
        {save, "..", false, dot, ""},
        {save, "a/b", false, separator, ""},
        {save, "..\\up", false, separator, ""},
        {save, std::string(251, 'l'), false, "", std::string(251, 'l')},
        {save, std::string(252, 'l'), false, "That name is too long.", ""},
        {open, "a..b.sgm", true, "", "a..b.sgm"},
        {open, "\xC3\xA9t\xC3\xA9.sgm", true, "", "\xC3\xA9t\xC3\xA9.sgm"},
        {open, "Target Harmonica", false, "", "Target Harmonica.sgm"},
        {open, "chopper.SGM", false, "", "Chopper.sgm"},
        {open, "region7.sg", false, none, ""},
        {open, "fresh", false, none, ""},
        {open, std::string(251, 'l'), false, none, ""},
        // Restore says why a name cannot be a listed saved game, as Save does.
        {open, "a/b", false, separator, ""},
        {open, ".hidden.sgm", false, dot, ""},
        {open, ".", false, dot, ""},
        {open, std::string(252, 'l'), false, "That name is too long.", ""},   // looked for with .sgm
        {open, std::string(252, 'l') + ".sgm", false, "That name is too long.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FileChooserModel m(c.kind, "sgm", listed, 640, 480);
        if (c.picked) {   // the listed name put in the field, as a click on its row does
            const auto at = std::find(listed.begin(), listed.end(), c.typed);
            ASSERT_NE(at, listed.end());
            m.offer(*at);
        } else {
            m.typeText(c.typed);
        }
        ChooserOutcome outcome = m.keyDown(VK_RETURN);
        EXPECT_EQ(m.status(), c.status);
        if (outcome == ChooserOutcome::Stay) outcome = m.keyDown(VK_RETURN);
        EXPECT_EQ(outcome == ChooserOutcome::Ok ? m.chosenName() : std::string(), c.chosen);
        // What Save Game lets through is written under a name it lists.
        if (c.kind == save && !c.chosen.empty()) {
            const std::string file = savedGameFileName(c.chosen, "sgm");
            EXPECT_EQ(FileChooserModel::savedGames({{file, false}}, "sgm"), std::vector<std::string>{file});
        }
    }
}

TEST(FileChooserModel, OffersThePreviousChoice) {
    FileChooserModel listed = chooser(ChooserKind::Open);
    listed.offer("b.SGM");
    EXPECT_EQ(listed.selected(), 1);
    EXPECT_EQ(listed.keyDown(VK_RETURN), ChooserOutcome::Ok);
    EXPECT_EQ(listed.chosenName(), "b.SGM");
    FileChooserModel gone = chooser(ChooserKind::Open);
    gone.offer("deleted.sgm");
    EXPECT_EQ(gone.selected(), -1);
    EXPECT_EQ(gone.text(), "deleted.sgm");
}

TEST(FileChooserModel, ANameTheDialogPutThereIsSelected) {
    // A name the chooser wrote into the field (the previous choice, a row
    // clicked, a row reached with the keys) is selected: what is typed first
    // replaces it, Backspace clears it, Ctrl+A selects the whole field again.
    enum Do : uint8_t { Offer, ClickRow, Key, CtrlKey, Type, ClickField };
    struct Step { Do what; uint32_t vkey; std::string text; };   // text: offered or typed
    struct Case { const char* what; std::vector<Step> steps; std::string text; bool selected; };
    const Case cases[] = {
        {"an offered listed name is selected", {{Offer, 0, "b.SGM"}}, "b.SGM", true},
        {"an offered name no longer listed too", {{Offer, 0, "gone.sgm"}}, "gone.sgm", true},
        {"typing replaces the offered name", {{Offer, 0, "b.SGM"}, {Type, 0, "late.sgm"}}, "late.sgm", false},
        {"then typing appends", {{Offer, 0, "gone.sgm"}, {Type, 0, "l"}, {Type, 0, "ate"}}, "late", false},
        {"typing replaces a clicked row", {{ClickRow, 0, ""}, {Type, 0, "x"}}, "x", false},
        {"typing replaces a row the keys reached", {{Key, VK_DOWN, ""}, {Key, VK_DOWN, ""}, {Type, 0, "y"}}, "y", false},
        {"backspace clears the selected name", {{Offer, 0, "b.SGM"}, {Key, VK_BACK, ""}}, "", false},
        {"nothing printable leaves it selected", {{Offer, 0, "b.SGM"}, {Type, 0, "\x01\xC3\xA9"}}, "b.SGM", true},
        {"typed text is not selected", {{Type, 0, "ab"}}, "ab", false},
        {"ctrl+a selects what was typed", {{Type, 0, "ab"}, {CtrlKey, 'A', ""}}, "ab", true},
        {"ctrl+a then typing replaces", {{Type, 0, "ab"}, {CtrlKey, 'A', ""}, {Type, 0, "c"}}, "c", false},
        {"ctrl+a then backspace clears", {{Type, 0, "ab"}, {CtrlKey, 'A', ""}, {Key, VK_BACK, ""}}, "", false},
        {"ctrl+a on an empty field selects nothing", {{CtrlKey, 'A', ""}, {Type, 0, "c"}}, "c", false},
        {"a without ctrl is only typing", {{Offer, 0, "b.SGM"}, {Key, 'A', ""}}, "b.SGM", true},
        {"end keeps the name to add to", {{Offer, 0, "b.SGM"}, {Key, VK_END, ""}, {Type, 0, "x"}}, "b.SGMx", false},
        {"right keeps the name to add to", {{ClickRow, 0, ""}, {Key, VK_RIGHT, ""}, {Type, 0, "x"}}, "b.SGMx", false},
        {"a click in the field keeps it", {{Offer, 0, "c.sgm"}, {ClickField, 0, ""}, {Type, 0, "x"}}, "c.sgmx", false},
    };
    for (const Case& c : cases) {
        FileChooserModel m = chooser(ChooserKind::Open);
        for (const Step& s : c.steps) {
            switch (s.what) {
            case Offer: m.offer(s.text); break;
            case ClickRow: m.mouseDown(centreX(m.rowRect(1)), centreY(m.rowRect(1)), false); break;
            case Key: m.keyDown(s.vkey); break;
            case CtrlKey: m.keyDown(s.vkey, true); break;
            case Type: m.typeText(s.text); break;
            case ClickField: m.mouseDown(m.fieldRect().x + 4, centreY(m.fieldRect()), false); break;
            }
        }
        EXPECT_EQ(m.text(), c.text) << c.what;
        EXPECT_EQ(m.textSelected(), c.selected) << c.what;
    }
    // After a restore the chooser offers that game; the next one is typed over it.
    FileChooserModel m = chooser(ChooserKind::Open, {"01-embassy-map.sgm", "late-quarter.sgm"});
    m.offer("01-embassy-map.sgm");
    m.typeText("late-quarter.sgm");
    EXPECT_EQ(m.keyDown(VK_RETURN), ChooserOutcome::Ok);
    EXPECT_EQ(m.chosenName(), "late-quarter.sgm");

    // Backspace takes a foreign letter of a listed name whole, never one
    // byte of it.
    FileChooserModel accented = chooser(ChooserKind::Save, {"\xC3\xA9t\xC3\xA9.sgm"});
    accented.keyDown(VK_DOWN);
    accented.keyDown(VK_END);
    for (int i = 0; i < 5; ++i) accented.keyDown(VK_BACK);
    EXPECT_EQ(accented.text(), "\xC3\xA9t");
}

TEST(FileChooserModel, NameLengthIsCapped) {
    FileChooserModel m = chooser(ChooserKind::Save);
    m.typeText(std::string(300, 'x'));
    EXPECT_EQ(m.text().size(), size_t(FileChooserModel::kMaxNameLength));
}

TEST(FileChooserModel, LayoutInsideTheBox) {
    FileChooserModel m = chooser(ChooserKind::Open);
    const ScreenRect b = m.bounds();
    EXPECT_EQ(b.x, (640 - b.w) / 2);
    EXPECT_EQ(b.y, (480 - b.h) / 2);
    auto within = [](const ScreenRect& inner, const ScreenRect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    };
    const ScreenRect parts[] = {m.listRect(), m.fieldRect(), m.statusRect(), m.buttonRect(0), m.buttonRect(1)};
    for (const ScreenRect& r : parts) EXPECT_TRUE(within(r, b));
    for (int row = 0; row < FileChooserModel::kVisibleRows; ++row) EXPECT_TRUE(within(m.rowRect(row), m.listRect()));
    EXPECT_LE(m.buttonRect(0).x + m.buttonRect(0).w, m.buttonRect(1).x);   // OK left of Cancel
    EXPECT_LE(m.listRect().y + m.listRect().h, m.fieldRect().y);
    // A screen smaller than the box puts it at the corner.
    FileChooserModel small(ChooserKind::Save, "sgm", {}, 100, 100);
    EXPECT_EQ(small.bounds().x, 0);
    EXPECT_EQ(small.bounds().y, 0);
}

TEST(FileChooserModel, Pointer) {
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i) many.push_back("save" + std::to_string(10 + i) + ".sgm");
    FileChooserModel m = chooser(ChooserKind::Open, many);

    // A click on a row picks its name; clicks below the last name pick nothing.
    const ScreenRect row2 = m.rowRect(2);
    EXPECT_EQ(m.mouseDown(centreX(row2), centreY(row2), false), ChooserOutcome::Stay);
    EXPECT_EQ(m.text(), "save12.sgm");
    EXPECT_EQ(m.selected(), 2);

    // Keys keep the selection in view; the wheel scrolls within the list.
    for (int i = 0; i < 10; ++i) m.keyDown(VK_DOWN);
    EXPECT_EQ(m.selected(), 12);
    EXPECT_EQ(m.top(), 12 - FileChooserModel::kVisibleRows + 1);
    m.wheel(100);
    EXPECT_EQ(m.top(), 0);
    m.wheel(-100);
    EXPECT_EQ(m.top(), 20 - FileChooserModel::kVisibleRows);
    EXPECT_EQ(m.rowAt(centreX(m.rowRect(0)), centreY(m.rowRect(0))), 20 - FileChooserModel::kVisibleRows);

    // A button fires only when released over itself.
    const ScreenRect ok = m.buttonRect(0), cancel = m.buttonRect(1);
    m.mouseDown(centreX(ok), centreY(ok), false);
    EXPECT_TRUE(m.pressedLook(0));
    m.mouseMove(centreX(cancel), centreY(cancel));
    EXPECT_FALSE(m.pressedLook(0));
    EXPECT_EQ(m.mouseUp(centreX(cancel), centreY(cancel)), ChooserOutcome::Stay);
    m.mouseDown(centreX(cancel), centreY(cancel), false);
    EXPECT_EQ(m.mouseUp(centreX(cancel), centreY(cancel)), ChooserOutcome::Cancel);
    m.mouseDown(centreX(ok), centreY(ok), false);
    EXPECT_EQ(m.mouseUp(centreX(ok), centreY(ok)), ChooserOutcome::Ok);
    EXPECT_EQ(m.chosenName(), "save22.sgm");

    // A double click on a name opens it.
    FileChooserModel d = chooser(ChooserKind::Open);
    const ScreenRect row1 = d.rowRect(1);
    EXPECT_EQ(d.mouseDown(centreX(row1), centreY(row1), true), ChooserOutcome::Ok);
    EXPECT_EQ(d.chosenName(), "b.SGM");
}

TEST(FileChooserPaint, DrawsInsideItsBoxWithLabels) {
    constexpr int W = 640, H = 480;
    std::vector<uint16_t> px(W * H, 0x1234);
    FileChooserModel m = chooser(ChooserKind::Open);
    m.keyDown(VK_DOWN);
    m.keyDown(VK_END);   // the name stays, no longer selected: black in the field
    std::string error;
    auto font = LabelFont::load(11, error);
    ASSERT_TRUE(font) << error;
    paintFileChooser(m, px.data(), W, font.get());

    const ScreenRect b = m.bounds(), row0 = m.rowRect(0), field = m.fieldRect();
    int outside = 0, highlighted = 0, whiteInRow = 0, blackInField = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint16_t p = px[size_t(y) * W + size_t(x)];
            const bool in = x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
            if (!in && p != 0x1234) ++outside;
            const bool inRow = x >= row0.x && x < row0.x + row0.w && y >= row0.y && y < row0.y + row0.h;
            if (inRow && p == 16) ++highlighted;
            if (inRow && p == 0x7FFF) ++whiteInRow;   // the selected name in white
            const bool inField = x > field.x + 2 && x < field.x + field.w - 3 && y > field.y + 2 && y < field.y + field.h - 3;
            if (inField && p == 0) ++blackInField;    // the name and its caret
        }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(highlighted, 100);
    EXPECT_GT(whiteInRow, 10);
    EXPECT_GT(blackInField, 20);
}

TEST(FileChooserPaint, ASelectedNameIsHighlightedInTheField) {
    constexpr int W = 640, H = 480;
    std::string error;
    auto font = LabelFont::load(11, error);
    ASSERT_TRUE(font) << error;
    // Highlight and white text inside the field's frame: the selection; the
    // same name once the selection is gone is black on white.
    auto fieldLook = [&](const FileChooserModel& m, int& highlight, int& white, int& black) {
        std::vector<uint16_t> px(W * H, 0x1234);
        paintFileChooser(m, px.data(), W, font.get());
        const ScreenRect f = m.fieldRect();
        highlight = white = black = 0;
        for (int y = f.y + 2; y < f.y + f.h - 2; ++y)
            for (int x = f.x + 2; x < f.x + f.w - 2; ++x) {
                const uint16_t p = px[size_t(y) * W + size_t(x)];
                highlight += p == 16;
                white += p == 0x7FFF;
                black += p == 0;
            }
    };
    FileChooserModel m = chooser(ChooserKind::Open);
    m.offer("alpha.sgm");
    int highlight = 0, white = 0, black = 0;
    fieldLook(m, highlight, white, black);
    EXPECT_GT(highlight, 100);
    const int selectedBlack = black;   // the caret at most
    m.keyDown(VK_END);
    fieldLook(m, highlight, white, black);
    EXPECT_EQ(highlight, 0);
    EXPECT_GT(black, selectedBlack + 20);   // the name itself, now black
}

TEST(FileChooserPaint, AForeignLetterIsDrawnAsItselfNotItsBytes) {
    // The label face holds the Latin-1 letters: été.sgm as the folder spells
    // it (UTF-8) is drawn, in its row and in the field, as those letters are.
    constexpr int W = 640, H = 480;
    std::string error;
    auto font = LabelFont::load(11, error);
    ASSERT_TRUE(font) << error;
    auto painted = [&](const std::string& name) {
        FileChooserModel m = chooser(ChooserKind::Open, {name});
        m.offer(name);
        std::vector<uint16_t> px(W * H, 0x1234);
        paintFileChooser(m, px.data(), W, font.get());
        return px;
    };
    auto differing = [](const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    };
    EXPECT_EQ(differing(painted("\xC3\xA9t\xC3\xA9.sgm"), painted("\xE9t\xE9.sgm")), 0u);
    // A letter beyond them is drawn as one '?', not as its bytes.
    EXPECT_EQ(differing(painted("\xE2\x82\xAC.sgm"), painted("?.sgm")), 0u);
}
