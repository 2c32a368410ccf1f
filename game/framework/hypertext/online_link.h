#pragma once
// The address an online link hands to the online component: the forward
// address on the configured host, "/forward.cgi?site=", the link's target
// in lower case, "&cd=" and the CD-ROM drive ("E:", nothing when there is
// none). The target is percent-encoded (RFC 3986 unreserved bytes kept),
// so page text cannot add parameters of its own.
#include <string>
#include <string_view>

std::string percentEncode(std::string_view text);
// With the host of QUORVANE_ONLINE_HOST and the drive the resources find.
std::string onlineLinkAddress(std::string_view target);
std::string onlineLinkAddress(std::string_view host, std::string_view target, std::string_view drive);
// The browser's start page on the configured host, as the online link to it.
std::string onlineStartPageAddress();
