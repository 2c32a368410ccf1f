#pragma once
// The five puzzles built on the image tool, their report buttons and the
// match button that hands a photograph to the face tool.
#include <span>

#include "game/framework/objects/script.h"
#include "game/framework/story/story_flags.h"
#include "game/tools/image_tool.h"

struct ImagePuzzleRow;

class ImagePuzzle : public ImageTool {
public:
    explicit ImagePuzzle(const ImagePuzzleRow& row);
};

class ImageReportButton31 : public ReportButton {
public:
    ImageReportButton31();
    void action() override;
    void cue() override;
};

class ImageReportButton34 : public ReportButton {
public:
    ImageReportButton34();
    void action() override;
    void cue() override;
};

class ImageReportButton36 : public ReportButton {
public:
    ImageReportButton36();
    void action() override;
    void cue() override;
};

class ImageReportButton37 : public ReportButton {
public:
    ImageReportButton37();
    void action() override;
    void cue() override;
};

class ImageMatchButton : public ScreenButton {
public:
    ImageMatchButton();
    void action() override;
};

// The opening narrations of tools 31 and 34.
class ImageNarrationScript : public Script {
public:
    explicit ImageNarrationScript(bool tank);
    ~ImageNarrationScript() override;
    void enterState(int previous) override;
    bool tank;
    bool finished = false;
};

// Redraws nothing: it only ends, after a report judged over the footage
// viewer, so the viewer stays as it is.
class KneeDrawScript : public Script {
public:
    KneeDrawScript();
    void enterState(int previous) override;
};

// The puzzle of a tool number (31, 34-37); null for any other.
ToolScreen* makeImagePuzzle(int tool);

void imageToolsBoot();

// The tank report's first answer that counts as found (the entry of the
// form's first list).
constexpr int TANK_FINDING = 3;

// Tool 31's details, one record each: quadrant, x and y in that part's
// picture, view and loop of the art.
std::span<const int[5]> plateClues();

constexpr int IMAGE_HELP_PAGE = 92250;
