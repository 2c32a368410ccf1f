// The mail page's moving parts: the window that slides open over the list and
// shut again, cel by cel along its table, and the dot that runs along the wire
// while the window is closed.
#include "game/framework/hypertext/mail_page.h"

#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/hypertext/mail_page_parts.h"

// Moves the mail page's two animated parts on timer steps. The window slides in cel steps, one
// every MAIL_SLIDE_TICKS ticks, taking its x at each cel from its view's ten entries of
// comWindowX. When it reaches its target cel it hides or shows the close button, then cues its
// client. The wire dot steps back and forth over wireDotPath every MAIL_DOT_TICKS ticks until it
// is asked to stop. Each part holds at most one pending timer and clears its global when disposed.
const int16_t comWindowX[30] = {
    372, 332, 280, 245, 207, 160, 116, 60, 30, 30,   // 403
    425, 370, 325, 270, 225, 175, 124, 75, 30, 30,   // 404
    385, 335, 290, 250, 206, 161, 117, 75, 30, 31,   // 405
};

// The dot's cel is its index here, so cels run 0 to 32.
const int16_t wireDotPath[33][2] = {
    {400, 227}, {380, 212}, {356, 182}, {319, 147}, {274, 116}, {217, 91},  {188, 100}, {177, 136}, {181, 176},
    {206, 248}, {241, 320}, {176, 328}, {154, 256}, {146, 178}, {156, 126}, {177, 106}, {223, 110}, {273, 130},
    {315, 155}, {354, 186}, {380, 212}, {400, 227}, {400, 227}, {380, 212}, {353, 191}, {313, 164}, {273, 142},
    {222, 126}, {179, 120}, {145, 126}, {114, 160}, {105, 238}, {122, 336},
};
using mail_page_parts::kLoopDot;

// ---------------------------------------------------------------- ComWindow

ComWindow::ComWindow() { name = "comWindow"; }

ComWindow::~ComWindow() {
    if (IntrPuzzTimer* t = timer.get()) objDestroy(t);
}

// The timer's client is cleared before it is disposed, so no step reaches a disposed window.
void ComWindow::dispose() {
    if (IntrPuzzTimer* t = timer.get()) {
        timer = nullptr;
        t->client = nullptr;
        t->dispose();
    }
    if (comWindow.get() == this) comWindow = nullptr;
    ScreenView::dispose();
}

void ComWindow::startTimer() {
    // One slide at a time: a new slide replaces the pending step.
    if (IntrPuzzTimer* old = timer.get()) {
        old->client = nullptr;
        old->dispose();
    }
    auto* t = new IntrPuzzTimer;
    timer = t;
    t->setTicks(MAIL_SLIDE_TICKS, this);
}

void ComWindow::moveToCel() {
    const int index = tableOffset + cel;
    // Example: view 405 has offset 20, so cel 3 gives comWindowX[23], x 250; an index out of range
    // falls back to entry 0.
    const int atX = index >= 0 && index < 30 ? comWindowX[index] : comWindowX[0];
    setPosition(atX, MAIL_WINDOW_Y);
}

void ComWindow::open(int newView, Object* newClient) {
    // View 403 gives offset 0, 404 gives 10 and 405 gives 20; any other view gives 0.
    tableOffset = newView * 10 - 4030;
    if (tableOffset < 0 || tableOffset > 20) tableOffset = 0;
    client = newClient;
    targetCel = 9;
    step = 1;
    view = newView;
    loop = 0;
    cel = 0;
    x = comWindowX[tableOffset];
    y = MAIL_WINDOW_Y;
    draw();
    show();
    if (VlinksPage* p = vlinksPage.get(); p && p->openSound) p->openSound->playNumberFor(MAIL_SLIDE_SOUND, nullptr);
    startTimer();
}

// The cel is not reset, so the window slides down from wherever it is; at cel 0 the first step
// hides it and cues the client.
void ComWindow::close(Object* newClient) {
    targetCel = 0;
    step = -1;
    tableOffset = view * 10 - 4030;
    if (tableOffset < 0 || tableOffset > 20) tableOffset = 0;
    client = newClient;
    if (VlinksPage* p = vlinksPage.get()) {
        if (ScreenButton* b = p->closeButton.get()) b->hide();
        p->disposePageButtons();
    }
    startTimer();
}

void ComWindow::cue() {
    ObjectRun run(this);
    timer = nullptr;
    // Opening from cel 0 takes 9 moves plus this final check: 10 steps of 4 ticks, 40 ticks in
    // all.
    if (cel == targetCel) {
        if (targetCel == 0) hide();
        else if (VlinksPage* p = vlinksPage.get(); p && p->closeButton) p->closeButton->show();
        if (Object* c = client.get()) {
            ObjectRun runClient(c);
            c->cue();
        }
        return;
    }
    setCel(cel + step);
    moveToCel();
    startTimer();
}

// ---------------------------------------------------------------- WireDot

WireDot::WireDot() {
    name = "WireDot";
    initView(wireDotPath[0][0], wireDotPath[0][1], VIEW_MAIL_PAGE, kLoopDot, 0);
    wireDot = this;
    startTimer();
}

WireDot::~WireDot() {
    if (IntrPuzzTimer* t = timer.get()) objDestroy(t);
}

void WireDot::dispose() {
    if (IntrPuzzTimer* t = timer.get()) {
        timer = nullptr;
        t->client = nullptr;
        t->dispose();
    }
    if (wireDot.get() == this) wireDot = nullptr;
    ScreenView::dispose();
}

void WireDot::startTimer() {
    auto* t = new IntrPuzzTimer;
    timer = t;
    t->setTicks(MAIL_DOT_TICKS, this);
}

void WireDot::cue() {
    ObjectRun run(this);
    timer = nullptr;
    // Bounces between cel 0 and lastCel; a stop request is seen only after this move, so the dot
    // takes one more step before it goes.
    if (cel >= lastCel) step = -1;
    else if (cel <= 0) step = 1;
    setCel(cel + step);
    setPosition(wireDotPath[cel][0], wireDotPath[cel][1]);
    if (stopRequest) {
        dispose();
        return;
    }
    startTimer();
}
