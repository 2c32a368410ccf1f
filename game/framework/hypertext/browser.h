#pragma once
// The in-game network: `Web`, the browser host with its chrome (back,
// forward, home, help and disconnect buttons, the mail button, the report
// button and the spinning globe), and `Yellow`, the bare host that shows one
// document page. The chrome lives in `puzzleObjects`, so it stays while the
// pages change under it; back and forward walk the screen history.
#include "game/framework/story/story_flags.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/widgets.h"

class LinkFlash;

class Web : public IntrPuzz {
public:
    Web();   // builds the chrome; the caller opens the first screen
    ~Web() override;
    void init(int picture) override;
};

class Yellow : public IntrPuzz {
public:
    explicit Yellow(int page);
    ~Yellow() override;
};

// The chrome buttons; each runs one of the browser actions below.
enum class WebAction { Back, Forward, Home, Help, Disconnect };

class WebButton : public IntrPuzzButton {
public:
    WebButton(WebAction what, const char* objectName);
    // Back and forward first show whether they can be used (cel 2 when not).
    int onEvent(EventRecord* event) override;
    void action() override;

    WebAction what;
};

// The mail button; it holds its flash while mail waits.
class ComlinkButton : public IntrPuzzButton {
public:
    ComlinkButton();
    void action() override;
    void dispose() override;

    ObjectRef<LinkFlash> flash;
};

// Blinks over the mail button while mail waits.
class LinkFlash : public IntrPuzzView {
public:
    LinkFlash();
    void dispose() override;
};

// Blinks over the disconnect button (the target watch, the opening room).
class QuitAlert : public IntrPuzzView {
public:
    QuitAlert(int x, int y, int view, int loop, int cel);
    int onEvent(EventRecord*) override { return 0; }
};

void webGoBack();
void webGoForward();
void webGoHome();
void webShowHelp();
void webDisconnect();

// The flash of the mail button, made when mail waits and none flashes yet.
void webFlashComlink();

// Opens the browser on its home page; a document page in the bare host.
void openBrowserHome();
void openDocumentPage(int page);

// The browser's screens in the screen factory and its entries in the
// framework's service tables.
void browserBoot();

// The chrome's pictures.
constexpr int VIEW_WEB_CHROME = 666;
constexpr int VIEW_WEB_GLOBE = 604;
// Loops of VIEW_WEB_CHROME.
constexpr int WEB_LOOP_HOME = 0, WEB_LOOP_BACK = 1, WEB_LOOP_FORWARD = 2, WEB_LOOP_EXIT = 3, WEB_LOOP_HELP = 4,
              WEB_LOOP_MAIL = 7, WEB_LOOP_FLASH = 8;
