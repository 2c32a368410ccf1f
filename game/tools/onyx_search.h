#pragma once
// The two records-search screens of the hunt for Onyx: canned queries as
// text links that open the pages of their results, and the two reports that
// follow (Onyx traced, then Onyx's destination, judged).
#include <string>

#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/hypertext/reports.h"

struct OnyxQuery {
    int x, y, width, height;
    const char* hint;
    int page;
};

class OnyxHunt : public ToolScreen {
public:
    explicit OnyxHunt(int tool);   // 58 or 59
    void dispose() override;
};

// A query: a text link with its hint over the same rectangle.
class OnyxQueryLink : public ScreenHotspot {
public:
    explicit OnyxQueryLink(const OnyxQuery& query);
    int onEvent(EventRecord* event) override;
    int page;
    int32_t cursorSet = 0;
};

class OnyxReportButton : public ReportButton {
public:
    OnyxReportButton();
    void action() override;
    void cue() override;
};

class OnyxDestinationReportButton : public ReportButton {
public:
    OnyxDestinationReportButton();
    void action() override;
    void cue() override;
};

// The mail a missed destination report sends for answers (a0, a1); false
// for an a1 that sends none.
struct OnyxMissMail {
    std::string subject;
    int page = 0;
};
bool onyxMissMail(int a0, int a1, OnyxMissMail& mail);

extern ObjectRef<ReportButton> onyxReportButton;

void onyxSearchBoot();
void onyxSearchResetGlobals();
