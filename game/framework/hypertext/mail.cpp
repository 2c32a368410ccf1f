/*
 * Keeps the game's mail: three kinds of mail built by static send, sendLater and archive forms,
 * the inbox and archive lists they are filed into, and the new-mail notice. Each form constructs a
 * mail, then toInbox or toArchive destroys it when hasSameMail finds one of the same kind and key,
 * and otherwise files it. Immediate forms try the notice at once, while delayed forms leave it to
 * MailInbox::isEmpty, which announces each mail once it is due. Reading a mail runs
 * MailItem::dispose, whose effect depends on mailBoxMode; story code withdraws mail through the
 * remove functions instead.
 */
#include "game/framework/hypertext/mail.h"

#include <algorithm>
#include <utility>

#include "dvelt/movie/sfx.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"

int mailBoxMode = 0;
MailInbox* mailInbox = nullptr;
MailArchive* mailArchive = nullptr;

namespace {

// Keeps only the first max characters, so a 130-character subject cut to MAIL_SUBJECT_MAX keeps
// 127.
std::string cut(const std::string& text, size_t max) { return text.size() > max ? text.substr(0, max) : text; }

// The new-mail sound plays only when nothing else speaks: the alert sound
// is free, no movie is open and no tool shows movie frames.
bool noticeMayPlay() {
    // Without story flags, no video tool counts as open.
    bool videoTool = storyFlags && storyFlags->test(FLAG_VIDEO_TOOL_OPEN);
    return alertSound && !alertSound->isPlaying() && !sfxIsMovieOpen() && !videoTool;
}

// When the notice may not play it is skipped, and nothing here retries it.
void playNotice() {
    if (noticeMayPlay()) alertSound->playNumberFor(MAIL_SOUND, nullptr);
}

// Walks the list front to back and returns the first MailItem the predicate accepts; elements that
// are not mail are passed over, and a null list gives no match.
template <class Visit>
MailItem* findMail(List* list, Visit matches) {
    if (!list) return nullptr;
    for (Node* n = list->firstNode(); n; n = n->next) {
        auto* mail = dynamic_cast<MailItem*>(n->element());
        if (mail && matches(*mail)) return mail;
    }
    return nullptr;
}

// Mails of different kinds never match; within a kind only the key counts (page, sound or movie
// name), so subject, delay and flag are ignored.
bool sameMail(const MailItem& a, const MailItem& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case MAIL_TEXT: return static_cast<const TextMail&>(a).page == static_cast<const TextMail&>(b).page;
    case MAIL_VOICE: return static_cast<const VoiceMail&>(a).sound == static_cast<const VoiceMail&>(b).sound;
    case MAIL_VIDEO: return static_cast<const VideoMail&>(a).movie == static_cast<const VideoMail&>(b).movie;
    default: return false;
    }
}

// The inbox takes the mail at the front unless it holds the same one; a
// duplicate (or a mail sent with no lists, before boot) is deleted at once.
bool toInbox(MailItem* mail) {
    // On either failure the new mail is destroyed here, so callers must not touch it after a false
    // answer.
    if (!mailInbox || hasSameMail(mailInbox, *mail)) {
        objDestroy(mail);
        return false;
    }
    // Filing at the front keeps the inbox newest first, which is also the order isEmpty announces
    // in.
    mailInbox->addToFront(mail);
    return true;
}

// Immediate forms: due at once, already announced; the sound plays now when
// the player has controls.
bool deliverNow(MailItem* mail) {
    if (!toInbox(mail)) return false;
    // The mail keeps announced = 1 from the constructor, so when the player lacks controls now,
    // the inbox query will not announce it later either.
    if (currentUser && currentUser->controls) playNotice();
    return true;
}

// Delayed forms: announced by the inbox query once due.
bool deliverLater(MailItem* mail, int flag, int delaySeconds) {
    // announced = 0 leaves the notice to MailInbox::isEmpty; even with delay 0 the mail is due at
    // once but is heard only at the next query.
    mail->created = gameClock;
    mail->delay = mailDelayTicks(delaySeconds);
    mail->flag = static_cast<uint16_t>(flag);
    mail->announced = 0;
    return toInbox(mail);
}

// Any mode other than MAIL_ARCHIVE_APPEND files the mail at the front.
bool toArchive(MailItem* mail, int mode) {
    if (!mailArchive || hasSameMail(mailArchive, *mail)) {
        objDestroy(mail);
        return false;
    }
    if (mode == MAIL_ARCHIVE_APPEND) mailArchive->add(mail);
    else mailArchive->addToFront(mail);
    return true;
}

// A null mail (nothing found, including when the list is null) answers 0 before the list is
// touched.
int removeFirst(List* list, MailItem* mail) {
    if (!mail) return 0;
    list->release(mail);
    // Object::dispose bypasses MailItem::dispose, so a withdrawn mail sets no story flag and hands
    // over no cue object.
    mail->Object::dispose();   // to deathList: gone at the end of the tick, not "read"
    return 1;
}

// Attachments are game objects: they go the way every object goes.
void destroyAttachment(MailAttachment* attachment) { objDestroy(attachment); }

} // namespace

// The value is widened to 64 bits before multiplying, so large inputs cannot overflow. For
// example, 30 s gives 1800 ticks, 2000 s gives 120000 and is clamped to 65520, and a negative
// delay gives 0.
uint16_t mailDelayTicks(int delaySeconds) {
    int64_t ticks = static_cast<int64_t>(delaySeconds) * 60;
    return static_cast<uint16_t>(std::clamp<int64_t>(ticks, 0, MAIL_DELAY_MAX_TICKS));
}

bool hasSameMail(List* list, const MailItem& mail) {
    return findMail(list, [&](const MailItem& listed) { return sameMail(listed, mail); }) != nullptr;
}

int removeTextMail(List* list, int32_t page) {
    return removeFirst(list, findMail(list, [&](const MailItem& m) {
                           return m.kind == MAIL_TEXT && static_cast<const TextMail&>(m).page == page;
                       }));
}

int removeVoiceMail(List* list, int32_t sound) {
    return removeFirst(list, findMail(list, [&](const MailItem& m) {
                           return m.kind == MAIL_VOICE && static_cast<const VoiceMail&>(m).sound == sound;
                       }));
}

int removeVideoMail(List* list, const std::string& movie) {
    return removeFirst(list, findMail(list, [&](const MailItem& m) {
                           return m.kind == MAIL_VIDEO && static_cast<const VideoMail&>(m).movie == movie;
                       }));
}

// ---------------------------------------------------------------- MailItem

MailItem::MailItem(MailKind mailKind, const std::string& mailSubject)
    : kind(mailKind), subject(cut(mailSubject, MAIL_SUBJECT_MAX)) {
    name = "MailItem";
}

MailItem::~MailItem() = default;

// With created 100 and delay 1800, the mail is due from gameClock 1901, because the gap must
// exceed the delay.
bool MailItem::isDue() const { return delay == 0 || gameClock - created > delay; }

void MailItem::dispose() {
    ObjectRun run(this);
    // Only in inbox mode, and only when the inbox really held the mail, does it leave and go to
    // the death list; a mail read from the archive stays where it is.
    if (mailBoxMode == MAILBOX_INBOX && mailInbox && mailInbox->release(this)) Object::dispose();
    // The cue hand-off and the flag happen in either mode, each time dispose runs.
    if (cueObject && currentPuzzle) currentPuzzle->client = cueObject.get();
    if (flag != 0 && storyFlags) storyFlags->set(flag);
}

// ---------------------------------------------------------------- MailAttachment

MailAttachment::MailAttachment(const std::string& title, int32_t attachmentPage)
    : MailItem(MAIL_TEXT, title), page(attachmentPage) {
    name = "MailAttachment";
}

MailAttachment::Ref MailAttachment::make(const std::string& title, int32_t page) {
    // The custom deleter sends the last release through objDestroy rather than plain delete.
    return Ref(new MailAttachment(title, page), destroyAttachment);
}

MailAttachment::Ref MailAttachment::withFlag(const std::string& title, int32_t page, int flag,
                                             int delaySeconds) {
    // created is stamped here, so a restored attachment's delay counts from the moment it is
    // loaded.
    Ref attachment = make(title, page);
    attachment->flag = static_cast<uint16_t>(flag);
    attachment->delay = mailDelayTicks(delaySeconds);
    attachment->created = gameClock;
    return attachment;
}

// ---------------------------------------------------------------- VideoMail

VideoMail::VideoMail(const std::string& mailSubject, const std::string& movieName, MailAttachment::Ref attached)
    : MailItem(MAIL_VIDEO, mailSubject), movie(cut(movieName, MAIL_MOVIE_MAX)), attachment(std::move(attached)) {
    name = "VideoMail";
}

bool VideoMail::send(const std::string& subject, const std::string& movie) {
    return deliverNow(new VideoMail(subject, movie, nullptr));
}

// The flag and cue take effect only when the mail is read; if the mail is a duplicate, it is
// destroyed with them unused.
bool VideoMail::sendWithCue(const std::string& subject, const std::string& movie, int flag, Object* cue) {
    auto* mail = new VideoMail(subject, movie, nullptr);
    mail->flag = static_cast<uint16_t>(flag);
    mail->cueObject = cue;
    return deliverNow(mail);
}

bool VideoMail::sendWithAttachment(const std::string& subject, const std::string& movie,
                                   MailAttachment::Ref attachment) {
    return deliverNow(new VideoMail(subject, movie, std::move(attachment)));
}

bool VideoMail::sendLater(const std::string& subject, const std::string& movie, int flag, int delaySeconds) {
    return deliverLater(new VideoMail(subject, movie, nullptr), flag, delaySeconds);
}

bool VideoMail::sendLaterWithAttachment(const std::string& subject, const std::string& movie, int flag,
                                        int delaySeconds, MailAttachment::Ref attachment) {
    return deliverLater(new VideoMail(subject, movie, std::move(attachment)), flag, delaySeconds);
}

bool VideoMail::sendLaterUntitled(const std::string& movie, int flag, int delaySeconds) {
    // The movie name fills the subject too, so it is cut to MAIL_SUBJECT_MAX as well as to
    // MAIL_MOVIE_MAX.
    return deliverLater(new VideoMail(movie, movie, nullptr), flag, delaySeconds);
}

bool VideoMail::archive(const std::string& subject, const std::string& movie, MailAttachment::Ref attachment,
                        int mode) {
    return toArchive(new VideoMail(subject, movie, std::move(attachment)), mode);
}

// ---------------------------------------------------------------- TextMail

TextMail::TextMail(const std::string& mailSubject, int32_t mailPage) : MailItem(MAIL_TEXT, mailSubject), page(mailPage) {
    name = "TextMail";
}

bool TextMail::send(const std::string& subject, int32_t page) { return deliverNow(new TextMail(subject, page)); }

bool TextMail::sendLater(const std::string& subject, int32_t page, int flag, int delaySeconds) {
    return deliverLater(new TextMail(subject, page), flag, delaySeconds);
}

bool TextMail::archive(const std::string& subject, int32_t page, int mode) {
    return toArchive(new TextMail(subject, page), mode);
}

// ---------------------------------------------------------------- VoiceMail

VoiceMail::VoiceMail(const std::string& mailSubject, int32_t soundFile, int32_t portrait)
    : MailItem(MAIL_VOICE, mailSubject), sound(soundFile), picture(portrait) {
    name = "VoiceMail";
}

bool VoiceMail::send(const std::string& subject, int32_t sound, int32_t picture) {
    return deliverNow(new VoiceMail(subject, sound, picture));
}

bool VoiceMail::sendLater(const std::string& subject, int32_t sound, int32_t picture, int flag,
                          int delaySeconds) {
    return deliverLater(new VoiceMail(subject, sound, picture), flag, delaySeconds);
}

bool VoiceMail::archive(const std::string& subject, int32_t sound, int32_t picture, int mode) {
    return toArchive(new VoiceMail(subject, sound, picture), mode);
}

// ---------------------------------------------------------------- the lists

MailInbox::MailInbox() { name = "mailInbox"; }

MailInbox::~MailInbox() {
    if (mailInbox == this) mailInbox = nullptr;
}

// Scans front to back and looks only at due mails. The first due mail not yet announced is marked,
// the notice is tried, and the call returns 0 at once, so a later unannounced mail waits for the
// next call. For example, with [not due, due and announced, due and unannounced] the third mail is
// announced and 0 is returned; with only mails that are not due, the answer is 1. The mark is set
// even when playNotice stays silent.
int MailInbox::isEmpty() {
    ObjectRun run(this);
    bool dueSeen = false;
    for (Node* n = firstNode(); n; n = n->next) {
        auto* mail = dynamic_cast<MailItem*>(n->element());
        if (!mail || !mail->isDue()) continue;
        if (!mail->announced) {
            mail->announced = 1;
            playNotice();
            return 0;
        }
        dueSeen = true;
    }
    return dueSeen ? 0 : 1;
}

MailArchive::MailArchive() { name = "mailArchive"; }

MailArchive::~MailArchive() {
    if (mailArchive == this) mailArchive = nullptr;
}

// Both use the delayed form with delay 0 and no flag: they are due at once and announced by the
// next inbox query.
void sendPlotFoiledMails() {
    VideoMail::sendLater("You've saved us all: DCI Vizuzoda, Vover R.", "1077.avi", 0, 0);
    VideoMail::sendLater("Red line communication: Oval Office", "1078.avi", 0, 0);
}

// Builds only the lists not yet present, so a repeated boot keeps existing mail; mode 0 means the
// page shows neither mailbox.
void mailBootLists() {
    if (!mailInbox) mailInbox = new MailInbox;
    if (!mailArchive) mailArchive = new MailArchive;
    mailBoxMode = 0;
}

// Each list's destructor nulls its global when it is the current list.
void mailShutdownLists() {
    objClear(mailInbox);
    objClear(mailArchive);
}
