// Feeds the fuzzer's bytes to the picture, animation-set and message-text
// readers (the first byte picks one). Damaged data must end in the format's
// fatal error or load; never a read outside the buffer. The engine's fatal
// exit is replaced here by an exception so one run goes on through many
// fatal inputs (blocks held at that moment leak: run with -detect_leaks=0).
//   gfx_formats_fuzz -max_total_time=15 -detect_leaks=0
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
        appSetPlayArea(512, 480, 356);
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
