/*
 * Builds the forward addresses handed to the online component by lower-casing the target,
 * percent-encoding it and joining it with the host and the CD drive. The one-argument form and the
 * start page fill in the configured host and the drive the resources report.
 */
#include "game/framework/hypertext/online_link.h"

#include <cstring>

#include "dvelt/res/advres.h"
#include "game/framework/game/ovelink.h"

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            // High nibble, then low nibble. For example, '/' (0x2F) becomes "%2F". Bytes above 127
            // are encoded too, because c is unsigned.
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string onlineLinkAddress(std::string_view host, std::string_view target, std::string_view drive) {
    std::string lower(target);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::string address = "https://";
    address.append(host);
    address += "/forward.cgi?site=";
    address += percentEncode(lower);
    address += "&cd=";
    address.append(drive);
    return address;
}

std::string onlineLinkAddress(std::string_view target) {
    // The buffer starts zeroed, and strnlen(drive, 2) keeps at most two characters even if all
    // three bytes are filled.
    char drive[3] = {};
    resFindCdDrive(drive);
    return onlineLinkAddress(onlineHost(), target, std::string_view(drive, strnlen(drive, 2)));
}

std::string onlineStartPageAddress() {
    char drive[3] = {};
    resFindCdDrive(drive);
    const std::string host = onlineHost();
    return onlineLinkAddress(host, "https://" + host + "/kiv1.html", std::string_view(drive, strnlen(drive, 2)));
}
