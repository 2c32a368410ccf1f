#pragma once
// A Dialogs part that also writes each box to stderr, so a death test can
// match what the player was shown before the process ended.
#include <iostream>
#include <string>

#include "platform/dialogs.h"

class EchoDialogs final : public platform::Dialogs {
public:
    platform::BoxAnswer messageBox(const std::string& caption, const std::string& text,
                                   platform::BoxIcon icon, platform::BoxButtons buttons) override {
        std::cerr << "[" << caption << "|" << static_cast<int>(icon) << "] " << text << std::endl;
        return buttons == platform::BoxButtons::YesNo ? platform::BoxAnswer::Yes : platform::BoxAnswer::Ok;
    }
    void beep() override {}
    int systemDialog(const platform::SystemDialogRequest&) override { return platform::SYSDLG_CANCEL; }
};
