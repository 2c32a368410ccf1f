#pragma once
// Building a tool or page screen from an identifier: makeScreen from a
// history entry (a tool number, or a page name for PAGE_BY_NAME) and
// makeScreenByName from a page link whose target begins with "PUZZ". Both
// only construct: the caller has saved the screen on display and cleared the
// host, and for makeScreen has set webState[7] so the new screen takes over
// the history entry instead of adding one.
//
// Tool numbers and link names lead to screen classes; each area registers
// the constructor of its classes from its boot. A class nobody registered
// builds nothing (null), like a number or name not in the tables.
#include <string>
#include <vector>

class HistoryEntry;
class Object;
class ToolScreen;

// The screen classes the tables name. The argument handed to a class's
// constructor is given per class.
enum class ScreenClass {
    HomePage,           // browser home page
    SoundAnalysis,      // argument: recording index 0-21
    Trajectory,         // the trajectory tool
    MailPage,
    MapTool,
    DataPage,
    NotePage,
    TravelPage,
    ImagePuzzle,        // argument: tool number 31, 34-37
    MatchTool,          // argument: tool number 32, 33, 38, 39
    MatchFromTrajectory,// the face tool as the trajectory tool opens it; argument 0
    MatchWithPicture,   // the face tool on a composite picture; argument: the picture
    PhotoDoctoring,
    CipherPuzzle,       // argument: tool number 41-48, 50-56, 60
    KneeViewer,
    OnyxHunt,           // argument: tool number 58, 59
    TargetWatch,        // tool 49; argument 0
    Count,
};

using ScreenMaker = ToolScreen* (*)(int argument);

// Installs (or with null removes) the constructor of a class.
void registerScreen(ScreenClass screenClass, ScreenMaker maker);
// Forgets every constructor (boot and tests).
void screenFactoryReset();

// The screen of a history entry; null for tool numbers not in the table
// (25, 61, negative, above 60 but PAGE_BY_NAME) and unregistered classes.
Object* makeScreen(const HistoryEntry& entry);
Object* makeScreen(int toolNumber, const std::string& pageName);
// The screen a "PUZZ" link name opens. The name is upper-cased in place
// (ASCII letters) and matched by its beginning against the link names in
// their order; "PUZZYING" closes the host first and opens the
// interrogation (its own host), "PUZZCLOSEYELLOW" only closes the host.
Object* makeScreenByName(std::string& name);

// The tool numbers (0 to 60) and link names whose class has a constructor
// now, in table order; the tools' smoke tests walk them.
std::vector<int> registeredToolNumbers();
std::vector<std::string> registeredLinkNames();
