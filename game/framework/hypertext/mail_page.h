#pragma once
// The mail page of the network browser ("vlinkspage"): a window slides in
// from the right to show the inbox, the archive or one text mail; a voice
// mail plays over the caller's portrait; a video mail plays in a small movie
// window with its attachment page below. Every change between these states
// runs as one script attached to the page with the player controls off, and
// ends with them on.
//
// One page exists at a time; its parts are reached through the globals
// below, each of which becomes null as soon as its object is disposed or
// deleted, so "when present" tests never reach a dying object.
#include <cstdint>

#include "game/framework/objects/list.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/toolhost/widgets.h"

class EmailPage;
class HintFeature;
class IntrPuzzTimer;
class MailItem;
class MailKindIcon;
class Sound;

// The sliding window: view 403 (inbox), 404 (a text mail) or 405 (archive),
// cels 0-9 from closed to open, its x from one table per view.
class ComWindow : public ScreenView {
public:
    ComWindow();
    ~ComWindow() override;
    void dispose() override;
    // A slide step (the timer's cue); at the end the client is cued.
    void cue() override;

    void open(int newView, Object* newClient);
    void close(Object* newClient);
    bool fullyOpen() const { return !(flags & 1u) && cel == 9; }

    ObjectRef<IntrPuzzTimer> timer;   // the one pending slide step
    int32_t targetCel = 0, step = 1;
    int32_t tableOffset = 0;          // view x 10 - 4030
    ObjectRef<Object> client;

private:
    void startTimer();
    void moveToCel();
};

// The dot that runs along the wire while no window is open.
class WireDot : public ScreenView {
public:
    WireDot();
    ~WireDot() override;
    void dispose() override;   // wireDot forgets it, when it is this dot
    void cue() override;       // one step along the path

    ObjectRef<IntrPuzzTimer> timer;
    int32_t lastCel = 32, step = 1;
    int32_t stopRequest = 0;

private:
    void startTimer();
};

// One line of the list: the subject, its kind icon and the mail (held
// weakly: reading may take the mail away). The three kinds differ in how a
// click opens the mail and in their finish step (cue).
class MailLine : public ScreenTextFeature {
public:
    MailLine(MailItem* mail, int lineY);
    ~MailLine() override;   // the hover record and the label go first
    int onEvent(EventRecord* event) override;
    void dispose() override;

    // The line was clicked with the controls on.
    virtual void open() = 0;
    // Erases the subject and takes the kind icon down.
    void clearLabel();
    void disposeIcon();

    ObjectRef<MailItem> mail;
    ObjectRef<MailKindIcon> kindIcon;
    int32_t lineY = 0;
    int32_t hovered = 0;
};

class VideoMailLine : public MailLine {
public:
    using MailLine::MailLine;
    void open() override;
    void cue() override;   // the mail is read, the video follow-ups run, the line goes
};

class TextMailLine : public MailLine {
public:
    using MailLine::MailLine;
    void open() override;
};

class VoiceMailLine : public MailLine {
public:
    using MailLine::MailLine;
    void open() override;
    void cue() override;   // the mail is read, the voice follow-ups run, the line goes
};

// The kind of a line's mail (view 400 loop 1, cel = kind); drawn in the
// host's plane but not one of its members: the line owns it.
class MailKindIcon : public ScreenView {
public:
    MailKindIcon() { name = "MailKindIcon"; }

protected:
    void join() override {}
};

// The lines on screen. Disposing deletes every line (its icon first); one
// line may be kept out of the list while a script still needs it.
class MailLineList : public List {
public:
    MailLineList();
    ~MailLineList() override;
    void dispose() override;
    void disposeAllBut(MailLine* kept);

private:
    void destroyLines(MailLine* kept);
};

// Kept in the host's puzzleObjects while the browser is open: the text mail
// the page showed when it was left (0 when none), so that coming back
// through the history shows it again.
class ComlinkInfo : public Object {
public:
    ComlinkInfo();
    ~ComlinkInfo() override;
    void dispose() override;   // leaves puzzleObjects, deathList takes it

    int32_t page = 0;
};

class VlinksPage : public ToolScreen {
public:
    VlinksPage();
    ~VlinksPage() override;

    int onEvent(EventRecord* event) override;   // the lines take it
    void dispose() override;
    void saveState() override;

    // The lines of the list shown (inbox with window 403, else archive),
    // from list page pageIndex; the previous and next buttons as needed.
    void buildList();
    void disposePageButtons();

    const char* text = "vlinkspage";
    int32_t lineHeight = 0;
    int32_t linesPerPage = 0;   // found while the list is built
    int32_t pageIndex = 0;
    Sound* openSound = nullptr;    // owned: the window's slide sound
    Sound* voiceSound = nullptr;   // owned: streams voice mails
    ObjectRef<ScreenButton> nextButton, prevButton;
    ObjectRef<HintFeature> nextHint, prevHint;
    ObjectRef<ScreenButton> inboxButton, archiveButton, closeButton;

private:
    ObjectRef<MailLineList> ownLines;   // mailLines while this page is up
};

// The page's globals; each is null when its object is gone.
extern ObjectRef<VlinksPage> vlinksPage;
extern ObjectRef<ComWindow> comWindow;
extern ObjectRef<MailLineList> mailLines;
extern ObjectRef<ScreenView> mailHighlight;
extern ObjectRef<ScreenView> videoPanel;
extern ObjectRef<ScreenButton> videoCloseButton;
extern ObjectRef<EmailPage> mailPageText;
extern ObjectRef<WireDot> wireDot;
extern ObjectRef<ComlinkInfo> comlinkInfo;
extern int32_t openMailPage;   // the text mail being shown, 0 when none

// The x of the window at each cel, per view (403, 404, 405).
extern const int16_t comWindowX[30];
// The wire dot's 33 points.
extern const int16_t wireDotPath[33][2];

// True while a text page is on screen (the hypertext state's current file).
bool mailTextShown();

// The page in the screen factory (tool numbers 24 and 27); the globals' start.
void mailPageBoot();
void mailPageResetGlobals();

constexpr int VIEW_MAIL_PAGE = 400;
constexpr int VIEW_MAIL_BACKDROP = 401;
constexpr int VIEW_MAIL_INBOX = 403, VIEW_MAIL_READING = 404, VIEW_MAIL_ARCHIVE = 405;
constexpr int MAIL_HELP_INBOX = 92860, MAIL_HELP_ARCHIVE = 92870;
constexpr int MAIL_OPERATIONS_PAGE = 91500;
constexpr int MAIL_WINDOW_Y = 85;
constexpr int MAIL_LIST_TOP = 135, MAIL_LIST_BOTTOM = 335;
constexpr int MAIL_LINE_LEFT = 64, MAIL_LINE_RIGHT = 362, MAIL_LINE_HEIGHT = 15;
constexpr int MAIL_SUBJECT_X = 104, MAIL_SUBJECT_HEIGHT = 11;
constexpr int MAIL_SLIDE_TICKS = 4, MAIL_DOT_TICKS = 7;
constexpr int MAIL_SLIDE_SOUND = 123;
