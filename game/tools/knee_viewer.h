#pragma once
// The footage viewer: a stretch of surveillance film shown at twice its
// size, played and stopped by the player, handed over to the image puzzle of
// tool 37, whose report button it offers directly. Story flag 568 is set
// while it is open.
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/objects/script.h"
#include "game/framework/toolhost/tool_screen.h"

class ImageReportButton37;
class KneeButton;

class KneeViewer : public ToolScreen {
public:
    KneeViewer();
    ~KneeViewer() override;
    void dispose() override;

    void play();
    void stop();
    void playEnded();
    void handOver();

    int32_t playing = 0;
    int32_t currentFrame = 0;
    int32_t lastFrame = 380;
    ObjectRef<ImageReportButton37> report;
    ObjectRef<KneeButton> playButton;   // the movie's client
};

// The three buttons; the play button is the movie's client, cued at its end.
class KneeButton : public ScreenButton {
public:
    enum Kind { Play, Stop, HandOver };
    KneeButton(Kind kind, int x, int y, int loop, const char* objectName);
    void action() override;
    void cue() override;
    Kind kind;
};

// Shows the first frame once the screen stands, then gives the controls.
class KneeScript : public Script {
public:
    KneeScript();
    ~KneeScript() override;
    void enterState(int previous) override;
    bool finished = false;
};

extern ObjectRef<KneeViewer> currentKneeViewer;

void kneeViewerBoot();
void kneeViewerResetGlobals();

constexpr int KNEE_TOOL = 57;
constexpr int KNEE_WINDOW_X = 18, KNEE_WINDOW_Y = 80, KNEE_WINDOW_WIDTH = 368, KNEE_WINDOW_HEIGHT = 272;
constexpr const char* KNEE_MOVIE = "677.avi";
