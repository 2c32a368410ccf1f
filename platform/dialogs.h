#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class Log;

enum class BoxIcon : uint8_t { Error, Warning, Information, Question };
enum class BoxButtons : uint8_t { Ok, YesNo };
enum class BoxAnswer : uint8_t { Ok, Yes, No };

// The five buttons of the system dialog, by their command numbers.
enum SystemDialogButton : int {
    SYSDLG_NONE = 0, SYSDLG_CANCEL = 2, SYSDLG_SAVE = 20, SYSDLG_RESTORE = 30,
    SYSDLG_VOLUME = 50, SYSDLG_QUIT = 60,
};

// The player's volume for digital sound and for music, in percent (0-100).
struct VolumeLevels {
    int sound = 100;
    int music = 100;
    bool operator==(const VolumeLevels&) const = default;
};

struct SystemDialogRequest {
    int x = 0, y = 0;               // top-left in screen coordinates, already placed
    bool saveEnabled = true;
    bool restoreEnabled = true;
};

// Modal boxes and dialogs. Each call returns when the player has answered;
// the headless backend records the request and answers from a scripted queue.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual BoxAnswer messageBox(const std::string& caption, const std::string& text,
                                 BoxIcon icon, BoxButtons buttons) = 0;
    virtual void beep() = 0;
    // Returns the pressed button, or SYSDLG_NONE when the dialog was closed otherwise.
    virtual int systemDialog(const SystemDialogRequest& request) = 0;
    // The saved-game file dialogs ("sgm" names): the chosen path, or an empty
    // string when the player cancelled. A backend without a chooser cancels.
    virtual std::string openFileDialog(const std::string& extension) { (void)extension; return {}; }
    virtual std::string saveFileDialog(const std::string& extension) { (void)extension; return {}; }
    // The volume panel: a slider each for digital sound and music, starting
    // at `start`. Every change is handed to `changed` at once; returns the
    // levels set when the player closes it (OK or Escape). A backend without
    // a panel changes nothing.
    virtual VolumeLevels volumePanel(const VolumeLevels& start,
                                     const std::function<void(const VolumeLevels&)>& changed) {
        (void)changed;
        return start;
    }
};

// Both backends also write every box to the log (standard error), caption
// and text on one line, so a run nobody watches still says what it showed.
void logBox(Log& log, const std::string& caption, const std::string& text, BoxIcon icon);

} // namespace platform
