// Feeds the fuzzer's bytes to the picture, animation-set and message-text
// readers (the first byte picks one). Damaged data must end in the format's
// fatal error or load; never a read outside the buffer. The engine's fatal
// exit is replaced here by an exception so one run goes on through many
// fatal inputs; whatever a failed read took must be given back (leaks are
// checked). Pictures must be exactly the play area: a small one lets the
// pixel rows be reached within the fuzzer's input size.
//   gfx_formats_fuzz -max_total_time=15
#include <cstddef>
#include <cstdint>

#include "dvelt/gfx/advmsg.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/gfx/ats.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "dvelt/gfx/tgapic.h"
#include "fuzz/fuzz_log.h"
#include "platform/headless/headless_platform.h"

namespace {
// The play area, which a picture must match: the seed's picture is this size.
constexpr int kPlayWidth = 8, kPlayHeight = 6;
} // namespace

struct FatalExit {
    int code;
};

namespace platform {
[[noreturn]] void exitProcess(int code) { throw FatalExit{code}; }
} // namespace platform

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::HeadlessPlatform hp;
    static DroppedLog log;
    static bool ready = [] {
        hp.platform().log = &log;
        engSetPlatform(&hp.platform());
        memInit();
        appStartClock();
        appSetPlayArea(kPlayWidth, kPlayHeight, 356);
        return true;
    }();
    (void)ready;
    hp.dialogs().clear();   // the boxes of fatal errors pile up otherwise
    if (size < 1) return 0;
    const uint8_t* bytes = data + 1;
    const size_t n = size - 1;
    try {
        switch (data[0] % 3) {
        case 0:
            resFreeBitmap(tgaParse(bytes, n));
            break;
        case 1: {
            AnimationSet* set = atsParse(bytes, n);
            for (int a = 0; a < set->animationCount + 1; ++a) atsFrame(set, a, a);
            atsFree(set);
            break;
        }
        default:
            msgFree(msgBuildTable(bytes, n));
            break;
        }
    } catch (const FatalExit&) {
    }
    return 0;
}
