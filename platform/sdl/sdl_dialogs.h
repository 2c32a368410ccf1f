#pragma once
#include "platform/dialogs.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class SdlDisplay;
class SdlEvents;
class Files;
class LabelFont;
class Log;
class MessageBoxModel;
enum class ChooserKind : uint8_t;

// Message boxes, the system dialog and the saved-game chooser drawn inside
// our window, each by a modal loop of its own (the engine's loop waits
// meanwhile, as it does for any modal dialog). Before the window opens (or
// without a font to write with) a message box is SDL's own, and where even
// that cannot show, the log's.
class SdlDialogs final : public Dialogs {
public:
    SdlDialogs(SdlDisplay& display, SdlEvents& events, Files& files, Log& log);
    ~SdlDialogs() override;
    SdlDialogs(const SdlDialogs&) = delete;
    SdlDialogs& operator=(const SdlDialogs&) = delete;

    BoxAnswer messageBox(const std::string& caption, const std::string& text, BoxIcon icon,
                         BoxButtons buttons) override;
    void beep() override;
    int systemDialog(const SystemDialogRequest& request) override;
    // The saved games of the save folder, a name field, OK and Cancel; the
    // path of a file in the save folder, or empty when cancelled.
    std::string openFileDialog(const std::string& extension) override;
    std::string saveFileDialog(const std::string& extension) override;
    VolumeLevels volumePanel(const VolumeLevels& start,
                             const std::function<void(const VolumeLevels&)>& changed) override;

private:
    LabelFont* labelFont();
    BoxAnswer windowBox(MessageBoxModel& model, LabelFont& font);
    BoxAnswer systemBox(const std::string& caption, const std::string& text, BoxIcon icon, BoxButtons buttons);
    std::string fileChooser(ChooserKind kind, const std::string& extension);

    SdlDisplay& display_;
    SdlEvents& events_;
    Files& files_;
    Log& log_;
    std::unique_ptr<LabelFont> font_;
    bool fontTried_ = false;
    std::string lastOpened_;   // offered again, as the standard open dialog does
};

} // namespace platform
