#pragma once
// The interrogation of Ying: a tool host over one movie in which the player
// asks three questions, turns the intensity dial and watches the pulse and
// the heart monitor. Its rules are in ying_pulse.h; this is what shows and
// plays them: the panel's members, the opening and talk scripts, the pulse
// timer and the talk itself (a kit conversation whose choices move between
// Dialogs as they are taken).
//
// Every ending closes the host; the results are flags 484 (broke down) and
// 186 (talked). Opened by the bullpen, the room's script gives the controls
// back after the close; opened by a page link, the close does.
#include "game/action/ying_pulse.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/widgets.h"

class Conversation;
class Print;

namespace action {

class HeartMonitor;
class InterrogationQuestion;
class PulseTimer;

inline constexpr int VIEW_INTERROGATION = 300;
inline constexpr int PICTURE_INTERROGATION = 1;
inline constexpr int YING_MESSAGES = 25001;

class YingInterrogation : public IntrPuzz {
public:
    // givesControlsBack: no room script waits for the close (opened by a
    // page link), so the close turns the controls on itself.
    explicit YingInterrogation(bool givesControlsBack);
    ~YingInterrogation() override;

    int onEvent(EventRecord* event) override;
    void cue() override;     // the question loop
    // The talk goes first (its Dialogs and every choice built), then the host.
    void close() override;

    // The panel, the pulse and the timer: the opening's second step.
    void buildPanel();
    void ask(int question);
    void stepIntensity(int cel);
    void showPulse();
    void pulseSecond();
    // The talk: its first step (the idle loop), the conversation, its end.
    void beginTalk(Object* talkScript);
    void startTalk(Object* talkScript);
    void endTalk();
    // The exit button: no flag set.
    void leave();

    YingWords words;
    ObjectRef<InterrogationQuestion> questions[YING_QUESTIONS];
    ObjectRef<View> questionButtons[YING_QUESTIONS];
    ObjectRef<View> questionFrame;
    ObjectRef<View> upButton, downButton;
    ObjectRef<View> dial;
    ObjectRef<HeartMonitor> monitor;
    ObjectRef<View> exitButton;
    ObjectRef<Conversation> talk;
    Print* pulseDisplay = nullptr;   // owned
    PulseTimer* timer = nullptr;     // owned

private:
    void play(FrameRange range, Object* client);
    void stopMovie();
    void disposeMonitor();
    void disposeTalk();
    bool givesControlsBack_ = false;
    bool viewLocked_ = false;
};

// The interrogation on screen, or null.
extern YingInterrogation* currentInterrogation;

// What the game's boot does for the interrogation: the answer rotation back
// to its start and the screen factory's maker.
void yingBoot();

// One of the three questions: its text (the object name) as a label, no
// events of its own.
class InterrogationQuestion : public ScreenTextFeature {
public:
    InterrogationQuestion(int question);
    int onEvent(EventRecord* event) override;
    void setRect(int x, int y, int width, int height) override;
    int number = 0;
    uint32_t value = 0;
    bool hovered = false;
};

class HeartMonitor : public ScreenProp {
public:
    HeartMonitor();
    void cue() override;   // the loop by the pulse, then played again
};

} // namespace action
