// The pointer once a tool screen closes, for every way a host closes and in
// every kind of room: it shows what is under it, the plain arrow over empty
// room and the lit one over a live spot (the map: its own system arrow), and
// it is seen where the pointer is. Each host is opened as a player opens it
// (the bar's PDA, or the new-mail alert where the mail waits), and the
// pointer then leaves the play area and comes back in one move, as a hand on
// a real mouse may. The scenario runner plays each case on the demo data.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/demo_data.h"
#include "tools/script/scenario.h"

namespace {

struct RoomCase {
    const char* name;
    const char* enter;     // into the room, ready for the player
    const char* open;      // the host opened by the player
    const char* spot;      // where the pointer comes back in
    const char* cursor;    // what it must show there
};

constexpr const char* kBarPda = "move 250 470\nticks 50\nhover PDA\nclick PDA\nticks 20\n";
constexpr const char* kMailAlert = "hover 469 434\nclick 469 434\nticks 20\n";

constexpr RoomCase kRooms[] = {
    {"London's first room, nothing under the pointer", "room Rm1090\nticks 20\n", kBarPda, "380 250",
     "arrowCursor plain"},
    {"the bar's test room, nothing under the pointer", "room RmTestBar\nticks 2\n", kBarPda, "300 200",
     "arrowCursor plain"},
    {"the bar's test room, the desk under the pointer", "room RmTestBar\nticks 2\n", kBarPda, "100 110",
     "arrowCursor lit"},
    {"the world map", "word MapRegion 2\nword MapVariant 0\nroom Rm1000\nticks 200\n", kBarPda, "300 200",
     "arrow"},
    {"Rm93020, Blake shot", "flag BLAKE_SHOT set\nroom Rm93020\nticks 20\n", kMailAlert, "300 200",
     "arrowCursor plain"},
    {"Rm93020, Blake not shot", "room Rm93020\nticks 20\n", kMailAlert, "300 200", "arrowCursor plain"},
};

struct CloseCase {
    const char* name;
    const char* close;     // from the browser's home page to the room
};

constexpr CloseCase kCloses[] = {
    {"the browser's Exit", "hover 24 33\nclick 24 33\n"},
    {"the mail page's Exit", "hover 300 200\nclick comlink\nsettle\nexpect screen 24\nhover 24 33\nclick 24 33\n"},
    {"a report sent from the plate tool",
     "tool \"PUZZPLATE\"\nsettle\nclick 316 339\nclick 85 224\nclick 154 229\nclick 216 229\nclick ScanButton\n"
     "settle\nclick ImageReportButton31\nticks 2\nentry 0\nsend\n"},
    {"a PUZZCLOSEYELLOW link", "tool \"PUZZCLOSEYELLOW\"\n"},
};

std::string script(const RoomCase& room, const CloseCase& close) {
    std::ostringstream s;
    s << "seed 1\nticks 2\n" << room.enter << "expect controls on\n" << room.open << "expect host Web\n"
      << close.close << "ticks 2\nexpect host none\nexpect controls on\n"
      << "move -20 200\nmove " << room.spot << "\nticks 2\nexpect cursor " << room.cursor << "\n";
    return s.str();
}

TEST(PointerAfterHostCloses, ShowsWhatIsUnderItForEveryWayAndRoom) {
    DemoDataFolder demo;
    demo.write("pointer");
    quorvane::ScenarioSetup setup;
    setup.baseFolder = demo.saves().string();
    setup.freshSaveFolder = demo.saves().string();
    setup.settings = {{"QUORVANE_DATA", demo.path().string()}};
    for (const RoomCase& room : kRooms) {
        for (const CloseCase& close : kCloses) {
            const std::string text = script(room, close);
            std::istringstream in(text);
            std::ostringstream out;
            const quorvane::ScenarioOutcome outcome = quorvane::runScenario(in, "pointer.qvs", setup, out);
            EXPECT_TRUE(outcome.failures == 0 && !outcome.scriptError)
                << room.name << ", " << close.name << ":\n" << out.str();
        }
    }
    demo.remove();
}

} // namespace
