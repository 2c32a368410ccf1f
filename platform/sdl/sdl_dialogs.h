#pragma once
#include "platform/dialogs.h"

#include <memory>

namespace platform {

class SdlDisplay;
class SdlEvents;
class LabelFont;
class Log;

// Message boxes through SDL's own boxes; the system dialog drawn inside our
// window by a modal loop of its own (the engine's loop waits meanwhile, as it
// does for any modal dialog).
class SdlDialogs final : public Dialogs {
public:
    SdlDialogs(SdlDisplay& display, SdlEvents& events, Log& log);
    ~SdlDialogs() override;
    SdlDialogs(const SdlDialogs&) = delete;
    SdlDialogs& operator=(const SdlDialogs&) = delete;

    BoxAnswer messageBox(const std::string& caption, const std::string& text, BoxIcon icon,
                         BoxButtons buttons) override;
    void beep() override;
    int systemDialog(const SystemDialogRequest& request) override;

private:
    LabelFont* labelFont();

    SdlDisplay& display_;
    SdlEvents& events_;
    Log& log_;
    std::unique_ptr<LabelFont> font_;
    bool fontTried_ = false;
};

} // namespace platform
