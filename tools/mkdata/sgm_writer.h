#pragma once
// Saved-game files (.sgm) written field by field for tests and the demo,
// good ones and bad ones: every field is a plain number or text here, so a
// fixture can hold what the game would never write (an unknown mail kind, a
// negative count, a flag out of range), and the bytes can be cut or extended.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

struct SgmAttachment {
    std::string title;
    int32_t page = 0;
    uint16_t flag = 0;
};

struct SgmMail {
    std::string subject;
    int16_t kind = 1;          // 0 video, 1 text, 2 voice
    uint32_t created = 0;
    uint16_t flag = 0;
    uint16_t delay = 0;
    std::string movie{};       // video
    int32_t attachmentPresent = 0;   // video: 1 writes the attachment
    SgmAttachment attachment{};
    int32_t page = 0;          // text
    int32_t sound = 0;         // voice
    int32_t picture = 0;
};

struct SgmSpec {
    std::array<uint32_t, 25> flagWords{};
    std::string room = "Rm60500";
    std::string previousRoom = "None!";
    uint32_t gameClock = 0;
    int16_t mapRegion = 2;   // home: a save of the map restores only in a region it builds
    int16_t mapVariant = 0;
    std::array<int32_t, 51> trackedFlags{};
    std::array<std::array<int32_t, 2>, 22> plotEvents{};   // {trigger, due}
    uint32_t progressCount = 0;
    std::vector<int16_t> items;
    std::vector<SgmMail> inbox;
    std::vector<SgmMail> archive;
    std::array<int16_t, 10> pcTools{};
    int16_t suiteState = 0;
    int16_t suiteExitState = 0;
    uint32_t progressThreshold = 0;
    int32_t photoPresent = 0;
    std::vector<std::array<int32_t, 7>> photo;   // written when photoPresent is 1
    int32_t reportCode = -1;
    // Written instead of the true counts when set (bad files).
    int32_t itemCountOverride = -1000000;
    int32_t inboxCountOverride = -1000000;
};

// The flag store's tables as a new game has them.
SgmSpec sgmNewGame();
void sgmSetFlag(SgmSpec& spec, int flag);
Bytes sgmBytes(const SgmSpec& spec);

} // namespace quorvane::mkdata
