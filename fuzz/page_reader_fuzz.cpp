// Feeds the fuzzer's bytes to the page reader as a page resource. The first
// byte picks the sink and the reader's mode:
//   bit 7 clear: the recording sink (so the reader touches flags and objects
//     only through it); every page must be read to its end, with a bounded
//     number of steps and of objects made, never outside its buffers; bits
//     0-2 pick the flags and visited pages the page sees and whether it is
//     typed;
//   bit 7 set: the game's own page, opened by number from a loose page file
//     in a booted game on the headless platform, so every run, link, flag,
//     page word, timed jump and mail the page holds becomes the game's object
//     (no tool host is shown: pictures, sounds and hints need one); then the
//     page goes, and all it made with it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dvelt/res/advres.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "fuzz/fuzz_data_folder.h"
#include "game/boot/game_boot.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/page_reader.h"
#include "game/framework/hypertext/recording_sink.h"
#include "game/framework/objects/object.h"
#include "platform/headless/headless_platform.h"

namespace {

constexpr int kPage = 2005;

void readIntoRecordingSink(const uint8_t* data, size_t size) {
    pageWordsReset();
    pageWords.pageMargin = 3;
    pageWords.pageTop = 63;
    RecordingSink sink;
    auto reader = std::make_unique<PageReader>(sink);
    reader->reset();
    if (data[0] & 1) sink.flags = {0, 1, 5, 300};
    if (data[0] & 2) sink.visitedPages = {0, 5, 2005};
    reader->setText(data, size);
    // Each step reads a byte, or clears the line count so the next one does.
    const size_t maxSteps = 2 * static_cast<size_t>(reader->textLength) + 1;
    size_t steps = 0;
    while (!reader->done()) {
        if (++steps > maxSteps) std::abort();
        if (data[0] & 4) {
            if (reader->typeStep()) {
                while (reader->nextTypedLetter()) {}
                reader->finishTypedLine();
            }
        } else {
            reader->step();
        }
    }
    // Every object needs at least one byte of page text.
    if (sink.objects > reader->textLength + 1) std::abort();
}

// A booted game whose data folder holds the page, removed when the run ends.
struct Game : FuzzDataFolder {
    Game() : FuzzDataFolder("page") {
        memInit();
        resInit();
        gameBootObjects();
    }
    ~Game() {
        gameShutdownObjects();
        resShutdown();
    }
};

void readIntoGame(const uint8_t* data, size_t size) {
    static Game game;
    game.hp.dialogs().clear();
    std::ofstream(game.dir / (std::to_string(kPage) + ".htm"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto* page = new HTMLPage(kPage);
    if (page->number != kPage) std::abort();
    page->dispose();
    objFlushDeferred();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (data[0] & 0x80) readIntoGame(data, size);
    else readIntoRecordingSink(data, size);
    return 0;
}
