#include "dvelt/shell/appbox.h"

#include "dvelt/shell/appclock.h"
#include "dvelt/shell/engine.h"
#include "platform/audio.h"
#include "platform/audio/mixer.h"

namespace {

int gBoxesUp = 0;   // a box may open another (the system dialog's Quit question)
bool gAway = false;  // the window is away from the focus

// The card is run up to now before it is held, and over the box's time
// while still held, so that time passes in silence whether the card mixes on
// its own thread or only when pumped (headless).
void holdTheGame(bool held) {
    platform::Audio* audio = engPlatform().audio;
    if (audio) audio->pump();
    if (held) {
        appHoldClock(true);
        if (audio) audio->mixer().hold(true);
    } else {
        if (audio) audio->mixer().hold(false);
        appHoldClock(false);
    }
}

class BoxUp {
public:
    BoxUp() {
        if (gBoxesUp++ == 0 && !gAway) holdTheGame(true);
    }
    ~BoxUp() {
        if (--gBoxesUp == 0 && !gAway) holdTheGame(false);
    }
    BoxUp(const BoxUp&) = delete;
    BoxUp& operator=(const BoxUp&) = delete;
};

class HeldDialogs final : public platform::Dialogs {
public:
    platform::BoxAnswer messageBox(const std::string& caption, const std::string& text, platform::BoxIcon icon,
                                   platform::BoxButtons buttons) override {
        BoxUp up;
        return shown().messageBox(caption, text, icon, buttons);
    }
    void beep() override { shown().beep(); }
    int systemDialog(const platform::SystemDialogRequest& request) override {
        BoxUp up;
        return shown().systemDialog(request);
    }
    std::string openFileDialog(const std::string& extension) override {
        BoxUp up;
        return shown().openFileDialog(extension);
    }
    std::string saveFileDialog(const std::string& extension) override {
        BoxUp up;
        return shown().saveFileDialog(extension);
    }
    platform::VolumeLevels volumePanel(const platform::VolumeLevels& start,
                                       const std::function<void(const platform::VolumeLevels&)>& changed) override {
        BoxUp up;
        return shown().volumePanel(start, changed);
    }

private:
    static platform::Dialogs& shown() { return *engPlatform().dialogs; }
};

HeldDialogs gHeld;

} // namespace

platform::Dialogs* appDialogs() { return engPlatform().dialogs ? &gHeld : nullptr; }

void appHoldWhileAway(bool away) {
    if (away == gAway) return;
    gAway = away;
    if (gBoxesUp == 0) holdTheGame(away);
}
