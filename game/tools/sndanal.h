#pragma once
// The sound-analysis tool: one of 22 recordings shown as a sound wave, one
// movie frame at a time, in a window of the screen. The player steps, drags
// or plays through the wave, marks a stretch with two marks and asks the tool
// to identify it; a stretch where a known source is heard adds that source as
// a row under the wave, where it can be played alone and opens its page.
//
// One screen is open at a time (`currentSndanal`). Every pointer to an
// object the screen made is a weak reference: the host clears and deletes
// its members at its own moments (another screen, the history, closing).
#include <cstdint>

#include "game/framework/objects/script.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/toolhost/widgets.h"
#include "game/framework/views/print.h"
#include "game/tools/sound_info.h"
#include "game/tools/sound_sources.h"
#include "game/tools/sound_strip.h"

class IntrPuzzTimer;
class LinkButt;
class ReportButton;
class Sndanal;
class SoundSourceRow;

// ---------------------------------------------------------------- controls

// A button of the sound screen: its action is the screen's.
class SoundButton : public ScreenButton {
public:
    using Action = void (Sndanal::*)();
    SoundButton(const char* objectName, Action onPress);
    void action() override;

    Action act;
};

// "playbutt": plays on release; the movie's end cues it.
class PlayButton : public SoundButton {
public:
    PlayButton();
    void cue() override;   // the movie reached the end of the row
};

// "ltbutt", "rtbutt": act on the press, then every 15 ticks while held.
class StepButton : public SoundButton {
public:
    StepButton(const char* objectName, Action onPress);
    int onEvent(EventRecord* event) override;
};

// "idbutt": identifies the marked stretch; enables itself once a new
// selection exists; its cue adds the source found.
class SoundIdentifyButton : public SoundButton {
public:
    SoundIdentifyButton();
    void doit() override;
    void cue() override;
};

// The frame slider: a press starts a drag, the knob follows the pointer and
// the selected row's frame follows the knob; a release ends the drag.
class SoundSlider : public Slider {
public:
    SoundSlider();
    int onEvent(EventRecord* event) override;
};

// The speaker that animates while the movie plays.
class SoundSpeaker : public ScreenProp {
public:
    SoundSpeaker();
    ~SoundSpeaker() override;
    void dispose() override;
    void cue() override;   // the loop ended, or its pause did
    void start();
    void stop();

private:
    void runLoop();
    void dropTimer();
    ObjectRef<IntrPuzzTimer> pause_;
    bool pausing_ = false;
};

// A row under the wave: the recording itself (row 0) or a source found.
class SoundSourceRow : public ScreenTextFeature {
public:
    SoundSourceRow();
    ~SoundSourceRow() override;
    void dispose() override;   // its folder button goes too
    int onEvent(EventRecord* event) override;

    // Places the row at row position `slot` and draws its label.
    void setPosition(int slot);
    void select();
    void setHighlight(int on);
    // The folder button holding the row's page, with its two hints.
    void addFolder();

    int32_t highlighted = 0;
    int32_t selected = 0;
    int32_t rowIndex = 0;
    int32_t current = 0, first = 0, last = 0;
    int32_t page = 0;
    int32_t sourceId = 0;
    char text[64] = {};
    ObjectRef<LinkButt> folder;
};

// A row's folder button: opens the source's information page.
class LinkButt : public ScreenButton {
public:
    explicit LinkButt(int pageNumber);
    void action() override;

    int32_t page = 0;
};

// ---------------------------------------------------------------- the screen

class Sndanal : public ToolScreen {
public:
    // Builds the screen and registers it; the recording loads 15 ticks later.
    explicit Sndanal(int recordingNumber);
    ~Sndanal() override;

    void doit() override;                        // the mark strip, then the script
    int onEvent(EventRecord* event) override;    // a release ends a slider drag; always 0
    void dispose() override;
    void saveState() override;

    void loadRecording();
    void loadData();
    void redrawWave();

    // The controls' actions.
    void stop();
    void play();
    void playEnded();
    void stepBack();
    void stepForward();
    void mark();
    void clearMarks();
    void identify();
    void addSource();
    void openMap();
    void endDrag();
    void dragTo(int knobX);

    SoundSourceRow* selected() const;
    // Selects row k (the row's own select runs the rules).
    void selectRow(int k);
    bool loaded() const { return loaded_; }

    ObjectRef<SoundSourceRow> sourceRows[SOUND_SOURCE_SLOTS];
    char movieName[256] = {};
    int32_t selectedRow = 0;
    const char* sourceNames[SOUND_SOURCE_SLOTS] = {};
    int32_t sourcePages[SOUND_SOURCE_SLOTS] = {};
    int32_t sourceFrames[SOUND_SOURCE_SLOTS][2] = {};
    int32_t segments[SOUND_KEY_WORDS];
    int32_t rowLength = 0;
    int32_t playing = 0;
    int32_t recording = 0;
    int32_t markStart = SOUND_NO_MARK, markAnchor = SOUND_NO_MARK, markEnd = SOUND_NO_MARK;
    int32_t selectionFixed = 0;
    int32_t lastMarkFrame = 0;
    SoundIdentification found;   // the last identification's result, for addSource

    ObjectRef<SoundSlider> slider;
    ObjectRef<SoundButton> mapButton;
    ObjectRef<SoundIdentifyButton> idButton;
    ObjectRef<ScreenView> lamp;
    ObjectRef<SoundButton> markButton;
    ObjectRef<ScreenView> markIndicator;   // "abs"
    ObjectRef<PlayButton> playButton;
    ObjectRef<SoundButton> stopButton;
    ObjectRef<SoundSpeaker> speaker;
    ObjectRef<ScreenView> marks[SOUND_MARK_POINTS];
    ObjectRef<ReportButton> ownReportButton;

private:
    void restore(sndinfo& record);
    void layOutStrip(int32_t frame);
    void hideMarks();
    void setMarkButton(int loop, int cel);
    void showIndicator(int cel);
    void stopIfPlaying();
    void afterStop();
    int32_t playingFrame() const;
    void updateMapButton();
    void updateYingFlag();
    void releaseHeld();

    bool loaded_ = false;
    bool released_ = false;   // dispose or destruction gave everything back
    bool locked_[4] = {};
};

// The script a report form leaves behind over the sound screen: 15 ticks
// later the wave is shown again.
class RedrawScript : public Script {
public:
    RedrawScript();
    void enterState(int previous) override;
};

// The wave window: frame n of a movie shown there and kept in the picture.
// The digital sound driver is handed to the movie first (once). False when
// the movie cannot be opened or lacks the frame (a debug line, nothing else).
bool soundShowWaveFrame(const char* movieName, int frame);

extern ObjectRef<Sndanal> currentSndanal;

// Registers the screens, the redraw script and the busy test.
void soundAnalysisBoot();
void soundAnalysisResetGlobals();

// Places, views and story flags.
constexpr int SOUND_VIEW_BACKDROP = 650, SOUND_VIEW_BUTTONS = 651, SOUND_VIEW_MARKS = 652, SOUND_VIEW_COVER = 653;
constexpr int WAVE_X = 78, WAVE_Y = 80, WAVE_WIDTH = 416, WAVE_HEIGHT = 96;
constexpr int SOUND_ROW_X = 40, SOUND_ROW_Y = 268, SOUND_ROW_STEP = 11;
constexpr int SOUND_ROW_WIDTH = 240, SOUND_ROW_HEIGHT = 9;
constexpr int SOUND_FOLDER_X = 24;
constexpr int SOUND_HELP_PAGE = 92350;
constexpr int SOUND_REPEAT_TICKS = 15;
constexpr int TOOL_MAP = 26;
