#pragma once
// The two settings files read at start-up and after every restore, as pure
// functions over their bytes so the byte rules can be tested on their own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// "quorvane.ini": the first byte '1' turns on the first-line flag; then
// carriage returns and line feeds are skipped, and the next byte '1' turns
// the online component on.
struct ProductSettings {
    bool firstLine = false;   // story flag 606
    bool online = false;      // story flag 101
};
ProductSettings parseProductSettings(const uint8_t* bytes, size_t size);

// A private-profile lookup as the Windows profile functions do it: section
// and key compared without regard to case, blanks around names and values
// dropped, one pair of enclosing quotes removed, ';' comment lines ignored.
// The value is cut to maxChars characters; fallback when absent.
std::string profileString(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view fallback, size_t maxChars);

// The sound option of the "kivsound" file: the decimal value of section
// "soundOption", key "option" (default "0"); non-zero gives 1 (ambient tracks
// as music), else 0 (as digital sound).
int soundOptionFromProfile(std::string_view text);
