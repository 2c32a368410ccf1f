// Feeds the fuzzer's bytes to the page reader as a page resource, over the
// recording sink (the reader links nothing else, so it can only touch flags
// and objects through the sink). Every page must be read to its end, with a
// bounded number of steps and of objects made, never outside its buffers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "game/framework/hypertext/page_reader.h"
#include "game/framework/hypertext/recording_sink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pageWordsReset();
    pageWords.pageMargin = 3;
    pageWords.pageTop = 63;
    RecordingSink sink;
    auto reader = std::make_unique<PageReader>(sink);
    reader->reset();
    // The first byte picks the link state: the flags and visited pages the page sees.
    if (size && (data[0] & 1)) sink.flags = {0, 1, 5, 300};
    if (size && (data[0] & 2)) sink.visitedPages = {0, 5, 2005};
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
    return 0;
}
