/*
 * A page is built in two stages. The Bare constructor makes the HTMLFile, ties it back to this
 * screen and makes it currentHTMLFile. load then resets the page words, sets up the screen and
 * reads the resource through the file's reader, which builds every object of the page at once.
 * dropFile is the one way the file leaves: it clears the global, disposes the file, then destroys
 * it.
 */
#include "game/framework/hypertext/html_page.h"

#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/views/feature.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/hypertext/html_file.h"
#include "game/framework/hypertext/hyper_objects.h"

HTMLPage::HTMLPage(Bare) {
    name = "HTMLPage";
    inputMode = MODE_TOOL_SCREEN;
    file = new HTMLFile;
    file->screen = this;
    currentHTMLFile = file;
    sound = new Sound;
    linkSoundBusy = 0;
}

HTMLPage::HTMLPage(int pageNumber) : HTMLPage(Bare{}) {
    load(std::to_string(pageNumber));
    linkSoundBusy = 0;
}

HTMLPage* HTMLPage::fromName(const std::string& pageName) {
    auto* page = new HTMLPage(Bare{});
    page->load(pageName);
    // The busy flag is cleared so sound links on the new page respond at once, even if the old
    // screen's one-second sounddelay script went before it reset the flag.
    linkSoundBusy = 0;
    return page;
}

HTMLPage::~HTMLPage() {
    dropFile();
    objClear(sound);
}

void HTMLPage::dropFile() {
    if (!file) return;
    if (currentHTMLFile == file) currentHTMLFile = nullptr;
    HTMLFile* leaving = file;
    // The member is nulled before dispose, so a re-entrant call finds no file.
    file = nullptr;
    leaving->dispose();
    objDestroy(leaving);
}

void HTMLPage::load(const std::string& pageName) {
    inputMode = MODE_TOOL_SCREEN;
    pageWords.pageMargin = NETWORK_PAGE_MARGIN;
    pageWords.pageTop = NETWORK_PAGE_TOP;
    // The old picture is forgotten, not disposed, so this page's background builds a new one
    // without touching it.
    pageBackground = nullptr;
    file->reset();
    initPage(pageName);
    if (gameObject) gameObject->unblockInput();

    // The leading number of the name is the resource: "2005.HTM" gives 2005.
    number = pageNumber(pageName.c_str());
    readPage();
}

void HTMLPage::readPage() {
    const char* text = resOpenPage(number);
    if (!text) {
        errDebug("page %d cannot be had: an empty page", number);
        return;
    }
    const int32_t size = resPageSize();
    // A negative size is read as an empty text.
    file->reader.setText(reinterpret_cast<const uint8_t*>(text), size > 0 ? static_cast<size_t>(size) : 0);
    file->size = file->reader.textSize;
    // All objects are built before the resource is closed and purged.
    file->reader.readAll();
    resClosePage();
    resPurge(number, RES_HTM);
}

int HTMLPage::onEvent(EventRecord* event) {
    // The links come from whichever file is current, which need not be this page's own.
    if (!currentHTMLFile || !currentHTMLFile->links) return 0;
    FeatureList* links = currentHTMLFile->links;
    ObjectRun run(links);
    return links->onEvent(event);
}

void HTMLPage::dispose() {
    dropFile();
    if (sound) sound->dispose();
    sound = nullptr;
    ToolScreen::dispose();
}
