#pragma once
// The report forms of the demo data: the form panel with its buttons, frame
// pieces and highlight bar, the chapter, Mole Hunt and nothing-due forms
// with the choice lists the judging reads, and a field report page that
// makes a chapter report due.
#include <string>
#include <vector>

#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

// A page holding REPORT=5, FSET=140 and FSET=99 (reached from agency page
// 99002 by the link DEMO_LINK_FIELD_REPORT).
constexpr int DEMO_PAGE_FIELD_REPORT = 2011;
constexpr const char* DEMO_LINK_FIELD_REPORT = "Field report";
// Small forms for the tests: two IFCHOICES= lists of three entries; an
// IFCHOICES= list then a second one; six IFCHOICES= lists of one entry; a
// CHOICES= list whose entries hold '%'.
constexpr int DEMO_FORM_TWO_LISTS = 90970;
constexpr int DEMO_FORM_SIX_LISTS = 90971;
constexpr int DEMO_FORM_PERCENT = 90972;
constexpr const char* DEMO_FORM_END = "Sent.";   // the last line of each
// The form panel's size and its buttons' (view 402).
constexpr int DEMO_FORM_W = 470, DEMO_FORM_H = 300;
constexpr int DEMO_FORM_BUTTON_W = 60, DEMO_FORM_BUTTON_H = 24;

void addReportDemo(DataBuilder& builder);

// The text of a form page whose list is `kind` (CHOICES= or IFCHOICES=)
// over `entries` (tests build small forms with it).
std::string demoChoiceTag(const char* kind, const std::vector<std::string>& entries);

} // namespace quorvane::mkdata
