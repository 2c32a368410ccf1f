#pragma once
// The mail page's part of the demo data: its pictures (framed boxes with the
// loops and cels the page steps through), the sliding windows, two callers'
// portraits, short silent voice mails, the live calls' choice texts and the
// mail texts the scenarios read.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

constexpr int DEMO_MAIL_WINDOW_W = 340, DEMO_MAIL_WINDOW_H = 260;
constexpr const char* DEMO_MAIL_TEXT_98110 = "The tape from the embassy";   // a run of page 98110
constexpr const char* DEMO_MAIL_ATTACHMENT_98140 = "More on the bullpen";     // a run of page 98140

void addMailPageDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
