// Reading a mail from the mail page: the line that stands for it in the list,
// and the scripts that play a voice over its portrait, a video in the small
// window with its panel and attachment, or open a text mail's page.
#include "game/framework/hypertext/mail_page.h"

#include <string>
#include <vector>

#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/views/cycle.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/movie/movie.h"
#include "game/framework/views/print.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/email_page.h"
#include "game/framework/hypertext/home_page.h"
#include "game/framework/hypertext/html_file.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/mail_followups.h"
#include "game/framework/hypertext/teleconference.h"
#include "game/framework/hypertext/mail_page_parts.h"

using namespace mail_page_parts;

namespace {

// Reads a mail from the mail page. A MailLine draws a subject and its kind icon, moves the
// highlight bar under the pointer, and on a click opens its mail. Opening archives a copy in inbox
// mode, clears the line, turns the controls off and attaches a PageScript. Voice and video scripts
// close the window while keeping the clicked line out of the list, play the mail, then cue the
// line, which disposes the mail, runs its follow-ups and destroys itself. The text script only
// swaps the window to the reading view and shows the mail's page.
constexpr int kPanelDelay = 8;
constexpr int kBlinkTicks = 4;
constexpr int kPortraitX = 68, kPortraitY = 129;
constexpr int kSmallMovieMode = 1;

// Voice and video mails start alike: the other lines go, the window closes.
void readingStart(StepScript& s) {
    // The clicked line is kept out of the deleted lines; PageScript's destructor destroys it if it
    // is still outside the list.
    if (MailLineList* lines = mailLines.get(); lines && !lines->isEmpty()) lines->disposeAllBut(as(s).line);
    if (ComWindow* w = comWindow.get()) w->close(&s);
    else s.cue();
}

void cueLine(StepScript& s) {
    // The line's cue reads the mail and destroys the line; a line already gone is skipped.
    if (MailLine* l = as(s).line.get()) {
        ObjectRun run(l);
        l->cue();
    }
}

constexpr Step kVoiceSteps[] = {
    step::call(readingStart),
    step::wait(kOpenDelay),
    step::call([](StepScript& s) {
        VlinksPage* p = page();
        auto* voice = dynamic_cast<VoiceMail*>(as(s).line ? as(s).line->mail.get() : nullptr);
        // With no page or no voice mail the script is cued straight on to the clean-up row.
        if (!p || !voice) {
            s.cue();
            return;
        }
        auto* portrait = new ScreenView;
        portrait->name = "comLinkback";
        portrait->initView(kPortraitX, kPortraitY, voice->picture, 0, 0);
        portrait->makeOpaque();
        as(s).portrait = portrait;
        p->voiceSound->skippable = 1;
        // A voice that cannot be streamed goes on as if it had ended.
        playSoundThenCue(p->voiceSound, voice->sound, &s, SoundFrom::Stream);
    }),
    step::call([](StepScript& s) {
        controls(0);
        // The line's cue turns the controls back on and resets the page index before the list
        // window opens again.
        cueLine(s);
        if (ScreenView* portrait = as(s).portrait.get()) portrait->dispose();
        openListWindow(s);
    }),
    step::call(listAgain),
};

// The video panel with its lamps and its close button; they go with it.
class VideoPanel : public ScreenView {
public:
    VideoPanel(bool withAttachment, Object* reading) {
        name = "videoPanel";
        initView(45, 76, VIEW_MAIL_PAGE, kLoopPanel, 0);
        makeOpaque();
        videoPanel = this;
        auto* blink = new ScreenProp;
        blink->name = "VideoBlink";
        blink->interval = kBlinkTicks;
        blink->initView(203, 91, VIEW_MAIL_PAGE, kLoopVideoBlink, 0);
        blink->attachCycler(new Forward(blink));
        videoBlink = blink;
        if (withAttachment) {
            auto* lamp = new ScreenView;
            lamp->name = "AttachBlink";
            lamp->initView(101, 317, VIEW_MAIL_PAGE, kLoopAttachBlink, 2);
            attachBlink = lamp;
        }
        // held is read before the button is disposed; cueing it sends the reading script on to its
        // clean-up row.
        auto* close = new PageButton("mailButt", kLoopVideoClose, 328, 91, [](PageButton& b) {
            Object* held = b.held.get();
            b.dispose();
            if (held) {
                ObjectRun run(held);
                held->cue();
            }
        });
        close->held = reading;
        videoCloseButton = close;
    }
    ~VideoPanel() override {
        if (videoPanel.get() == this) videoPanel = nullptr;
    }
    // The lamps and the close button go with the panel.
    void dispose() override {
        if (videoPanel.get() == this) videoPanel = nullptr;
        if (ScreenProp* b = videoBlink.get()) b->dispose();
        if (ScreenView* a = attachBlink.get()) a->dispose();
        if (ScreenButton* c = videoCloseButton.get()) c->dispose();
        ScreenView::dispose();
    }

    ObjectRef<ScreenProp> videoBlink;
    ObjectRef<ScreenView> attachBlink;
};

constexpr Step kVideoSteps[] = {
    step::call(readingStart),
    step::wait(kOpenDelay),
    step::call([](StepScript& s) {
        // The attachment lamp appears only when there is an attachment page; the script waits
        // kPanelDelay ticks before the movie.
        auto* panel = new VideoPanel(as(s).attachmentPage != 0, &s);
        as(s).videoBlink = panel->videoBlink.get();
        s.ticks = kPanelDelay;
    }),
    step::call([](StepScript& s) {
        controls(0);
        // A movie name that has a call script runs it as a child; otherwise the small movie plays
        // with the script as client.
        if (Script* call = makeCallScript(as(s).movie)) {
            s.attachScript(call);
            return;
        }
        if (gameMovie) gameMovie->playSmall(as(s).movie.c_str(), &s, kSmallMovieMode);
        else s.cue();
    }),
    step::call([](StepScript& s) {
        if (ScreenProp* blink = as(s).videoBlink.get()) blink->dispose();
        // With an attachment the controls come back, the attachment page is shown and the script
        // waits for the video close button.
        if (as(s).attachmentPage != 0) {
            controls(1);
            if (VlinksPage* p = page()) setButtonCel(p->inboxButton, BUTTON_UP);
            mailPageText = EmailPage::forAttachment(as(s).attachmentPage);
            cueLine(s);
            return;   // the video close button leads on
        }
        cueLine(s);
        s.cue();
    }),
    step::call([](StepScript& s) {
        controls(0);
        disposeTextPage();
        if (ScreenView* panel = videoPanel.get()) panel->dispose();
        openListWindow(s);
    }),
    step::call(listAgain),
};

// Text change: the clicked line goes with the rest, view 404 slides open, and the mail's page is
// shown and saved. The script ends here with no listAgain row.
constexpr Step kTextSteps[] = {
    step::call([](StepScript& s) {
        disposeLines();
        if (ComWindow* w = comWindow.get()) w->close(&s);
        else s.cue();
    }),
    step::wait(kOpenDelay),
    step::call([](StepScript& s) {
        if (ComWindow* w = comWindow.get()) w->open(VIEW_MAIL_READING, &s);
        else s.cue();
    }),
    step::call([](StepScript& s) {
        mailPageText = new EmailPage(as(s).page);
        VlinksPage* p = page();
        if (p) p->saveState();
        s.dispose();
        if (p) setButtonCel(p->inboxButton, BUTTON_UP);
        controls(1);
    }),
};

// Names a mail's movie: as written or with ".AVI".
bool isOneOf(const std::string& movie, std::initializer_list<const char*> names) {
    // Matches the mail's movie against each name through mailMovieIs.
    for (const char* n : names)
        if (mailMovieIs(movie, n)) return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- lines

MailLine::MailLine(MailItem* item, int atY) : mail(item), lineY(atY) {
    // The hit box runs from x 64 to 362 and from atY to atY + 15; a null item gives an empty
    // subject and a kind 0 icon.
    name = "MailLine";
    left = MAIL_LINE_LEFT;
    right = MAIL_LINE_RIGHT;
    top = atY;
    bottom = atY + MAIL_LINE_HEIGHT;
    label = new Print;
    label->x = MAIL_SUBJECT_X;
    label->y = atY;
    label->height = MAIL_SUBJECT_HEIGHT;
    label->colour = 0;
    // The subject is data: drawn as it stands.
    label->draw(item ? item->subject.c_str() : "");
    auto* icon = new MailKindIcon;
    icon->initView(MAIL_LINE_LEFT, atY, VIEW_MAIL_PAGE, kLoopKind, item ? item->kind : 0);
    kindIcon = icon;
}

MailLine::~MailLine() {
    if (record) addVerb(0);
    disposeIcon();
}

void MailLine::dispose() {
    disposeIcon();
    ScreenTextFeature::dispose();
}

void MailLine::clearLabel() {
    if (label) label->erase();
}

// The reference is cleared before the icon is destroyed, so a second call finds nothing.
void MailLine::disposeIcon() {
    if (MailKindIcon* icon = kindIcon.get()) {
        kindIcon = nullptr;
        objDestroy(icon);
    }
}

int MailLine::onEvent(EventRecord* event) {
    // Lines ignore events while the controls are off; the box test includes its edges.
    if (!event || !currentUser || !currentUser->controls) return 0;
    const int ex = event->x, ey = event->y;
    const bool inside = ex >= left && ex <= right && ey >= top && ey <= bottom;
    if (inside) {
        if (!hovered) {
            hovered = 1;
            if (ScreenView* bar = mailHighlight.get()) {
                bar->setPosition(MAIL_LINE_LEFT, lineY);
                bar->show();
            }
        }
        // Only a left button release inside the line opens it; the event is then reported handled.
        if (eventType == EVENT_LEFT_UP) {
            ObjectRun run(this);
            open();
            return 1;
        }
        return 0;
    }
    if (hovered) {
        hovered = 0;
        if (ScreenView* bar = mailHighlight.get()) bar->hide();
    }
    return 0;
}

void VoiceMailLine::open() {
    auto* voice = dynamic_cast<VoiceMail*>(mail.get());
    if (!voice) return;
    controls(0);
    if (ScreenView* bar = mailHighlight.get()) bar->hide();
    // In inbox mode a copy goes to the archive before the reading starts.
    if (inboxMode()) VoiceMail::archive(voice->subject, voice->sound, voice->picture, 1);
    clearLabel();
    disposeIcon();
    auto* reading = new PageScript("VoiceMailScript", kVoiceSteps);
    reading->line = this;
    startOnPage(reading);
}

void VoiceMailLine::cue() {
    ObjectRun run(this);
    MailItem* item = mail.get();
    // The sound number is read before the mail is disposed; follow-ups run only in inbox mode and
    // only when the mail still existed.
    const int sound = item ? static_cast<VoiceMail*>(item)->sound : 0;
    if (item) item->dispose();
    controls(1);
    if (VlinksPage* p = vlinksPage.get()) p->pageIndex = 0;
    if (inboxMode() && item) mailVoiceFinished(sound);
    objDestroy(this);
}

void VideoMailLine::open() {
    auto* video = dynamic_cast<VideoMail*>(mail.get());
    if (!video) return;
    clearLabel();
    disposeIcon();
    // Movies 101 and 100 are not archived.
    if (inboxMode() && !isOneOf(video->movie, {"101.avi", "100.avi"}))
        VideoMail::archive(video->subject, video->movie, video->attachment, 1);
    if (ScreenView* bar = mailHighlight.get()) bar->hide();
    controls(0);
    auto* reading = new PageScript("VideoMailScript", kVideoSteps);
    reading->line = this;
    reading->movie = video->movie;
    // An attachment page of 0 means the video has none.
    reading->attachmentPage = video->attachment ? video->attachment->page : 0;
    startOnPage(reading);
}

void VideoMailLine::cue() {
    ObjectRun run(this);
    MailItem* item = mail.get();
    const std::string movie = item ? static_cast<VideoMail*>(item)->movie : std::string();
    if (item) item->dispose();
    if (inboxMode() && item) mailVideoFinished(movie);
    objDestroy(this);
}

void TextMailLine::open() {
    auto* text = dynamic_cast<TextMail*>(mail.get());
    if (!text) return;
    openMailPage = text->page;
    if (inboxMode()) TextMail::archive(text->subject, text->page, 1);
    if (ScreenView* bar = mailHighlight.get()) bar->hide();
    hovered = 0;
    controls(0);
    // The page number is copied before the mail is disposed, since text points at that mail.
    const int32_t pageNumber = text->page;
    mailTextOpened(pageNumber);
    auto* reading = new PageScript("TextMailScript", kTextSteps);
    reading->page = pageNumber;
    if (MailItem* still = mail.get()) still->dispose();   // read at once
    startOnPage(reading);
}
