/*
 * Maps a single rate bit to its sample rate; several bits or-ed together give 0.
 */
#include "platform/audio.h"

namespace platform {

int audioRateOfBits(uint32_t rateBits) {
    switch (rateBits) {
    case AUDIO_RATE_11K: return 11025;
    case AUDIO_RATE_22K: return 22050;
    case AUDIO_RATE_44K: return 44100;
    default: return 0;
    }
}

} // namespace platform
