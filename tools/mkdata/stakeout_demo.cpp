/*
 * Adds the stake-out site's data: one picture per room table, a placeholder drawn from the table
 * except for picture 50001, which is written all black at 512 x 480; then one framed-box view per
 * kViews entry, the sound resource 50011 and the streamed 50000.WAV.
 */
#include "tools/mkdata/stakeout_demo.h"

#include <string>
#include <vector>

#include "game/framework/rooms/room_kit.h"
#include "game/rooms/field/stakeout_rooms.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/rooms_demo.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

Bytes box(int width, int height, int shade) { return framedBoxView(width, height, rgb555(shade, 10, 6)); }

struct ViewSize {
    int view, width, height;
};
constexpr ViewSize kViews[] = {{50035, 60, 40}};   // the close-ups name themselves, drawn with the rooms

} // namespace

void addStakeoutDemo(DataBuilder& builder) {
    for (const RoomTable* table : stakeoutRoomTables()) {
        if (table->picture == 50001) {
            TgaSpec black;
            black.pixels.assign(static_cast<size_t>(512) * 480, 0);
            builder.add(TYPE_PIC, table->picture, tgaBytes(black), 0, Packing::Zlib);
            continue;
        }
        builder.add(TYPE_PIC, table->picture, roomPlaceholderPicture(table->name, table), 0, Packing::Zlib);
    }
    int shade = 6;
    // The pre-increment makes the first view's shade 11, and each later view's 5 more.
    for (const ViewSize& v : kViews) builder.add(TYPE_VIEW, v.view, box(v.width, v.height, shade += 5), 0, Packing::Zlib);
    builder.add(TYPE_SOUND, 50011, oneSecondWav());
    builder.addStreamed("50000.WAV", oneSecondWav());
}

} // namespace quorvane::mkdata
