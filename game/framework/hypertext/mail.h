#pragma once
// Mail on the in-game network: video messages (a movie, maybe with a text
// page attached), text messages (a hypertext page) and voice messages (a
// recorded sound with the sender's portrait); the two global lists, the inbox
// and the archive; delivery after a delay and the new-mail notice.
//
// Mails are created only through the construction forms below (static
// functions of the three mail classes). Each form builds the mail, drops it
// when the list already holds the same mail, and otherwise delivers it; it
// answers whether the mail was delivered. The lists own their mails.
//
// These units are compiled into the framework library: the game's tick drives
// the notice, the plot clock sends mail and saved games write and rebuild the
// lists, all from inside the framework.
#include <cstdint>
#include <memory>
#include <string>

#include "game/framework/objects/list.h"
#include "game/framework/objects/object.h"

enum MailKind : int16_t { MAIL_VIDEO = 0, MAIL_TEXT = 1, MAIL_VOICE = 2 };

constexpr size_t MAIL_SUBJECT_MAX = 127;        // characters of a subject or title
constexpr size_t MAIL_MOVIE_MAX = 99;           // characters of a movie file name
constexpr uint32_t MAIL_DELAY_MAX_TICKS = 65520;   // 1092 s: the 16-bit delay in whole seconds
constexpr int MAIL_SOUND = 40002;                 // the new-mail sound

// How the archive forms file a mail: at the end (restoring a saved archive
// in its order) or at the front (a mail just read).
constexpr int MAIL_ARCHIVE_APPEND = 2;

// 1 while the mail page shows the inbox, 2 while it shows the archive;
// reading a mail takes it out of the inbox only in inbox mode.
constexpr int MAILBOX_INBOX = 1;
constexpr int MAILBOX_ARCHIVE = 2;
extern int mailBoxMode;

class MailItem : public Object {
public:
    ~MailItem() override;

    // The mail has been read: in inbox mode it leaves the inbox and is
    // deleted at the end of the tick; its cue object goes to the open screen
    // host (cued when the host closes); its flag is set.
    void dispose() override;

    // Due when there is no delay, or once more than `delay` ticks have passed
    // since `created`.
    bool isDue() const;

    int16_t kind;
    uint32_t created = 0;       // gameClock when a delayed form sent it
    uint16_t delay = 0;         // ticks; 0: due at once
    uint16_t flag = 0;          // story flag set when read; 0 none
    int32_t announced = 1;      // the new-mail notice is done
    std::string subject;        // at most MAIL_SUBJECT_MAX characters
    ObjectRef<Object> cueObject;

protected:
    MailItem(MailKind mailKind, const std::string& mailSubject);
};

// A text page carried by a video mail, titled by its subject. It is never in
// a list; the mail and the archive copy taken on reading share it, and it
// lives as long as either does.
class MailAttachment : public MailItem {
public:
    using Ref = std::shared_ptr<MailAttachment>;

    static Ref make(const std::string& title, int32_t page);
    // As restored from a save: with its flag, delay and created = now.
    static Ref withFlag(const std::string& title, int32_t page, int flag, int delaySeconds);

    int32_t page = 0;

private:
    MailAttachment(const std::string& title, int32_t attachmentPage);
};

class VideoMail : public MailItem {
public:
    static bool send(const std::string& subject, const std::string& movie);
    static bool sendWithCue(const std::string& subject, const std::string& movie, int flag, Object* cue);
    static bool sendWithAttachment(const std::string& subject, const std::string& movie,
                                   MailAttachment::Ref attachment);
    static bool sendLater(const std::string& subject, const std::string& movie, int flag, int delaySeconds);
    static bool sendLaterWithAttachment(const std::string& subject, const std::string& movie, int flag,
                                        int delaySeconds, MailAttachment::Ref attachment);
    // The movie file name is also the subject.
    static bool sendLaterUntitled(const std::string& movie, int flag, int delaySeconds);
    static bool archive(const std::string& subject, const std::string& movie, MailAttachment::Ref attachment,
                        int mode);

    std::string movie;   // "<number>.avi", at most MAIL_MOVIE_MAX characters
    MailAttachment::Ref attachment;

private:
    VideoMail(const std::string& mailSubject, const std::string& movieName, MailAttachment::Ref attached);
};

class TextMail : public MailItem {
public:
    static bool send(const std::string& subject, int32_t page);
    static bool sendLater(const std::string& subject, int32_t page, int flag, int delaySeconds);
    static bool archive(const std::string& subject, int32_t page, int mode);

    int32_t page;   // the hypertext page of the message

private:
    TextMail(const std::string& mailSubject, int32_t mailPage);
};

class VoiceMail : public MailItem {
public:
    static bool send(const std::string& subject, int32_t sound, int32_t picture);
    static bool sendLater(const std::string& subject, int32_t sound, int32_t picture, int flag,
                          int delaySeconds);
    static bool archive(const std::string& subject, int32_t sound, int32_t picture, int mode);

    int32_t sound;     // the streamed sound file of the message
    int32_t picture;   // the portrait's view

private:
    VoiceMail(const std::string& mailSubject, int32_t soundFile, int32_t portrait);
};

// The inbox, newest first; it also holds delayed mails that are not due yet.
class MailInbox : public List {
public:
    MailInbox();
    ~MailInbox() override;
    // 1 when no due mail waits, else 0. Announces at most one newly due mail
    // per call (the new-mail sound), front first.
    int isEmpty() override;
};

class MailArchive : public List {
public:
    MailArchive();
    ~MailArchive() override;
};

extern MailInbox* mailInbox;     // null until the game object builds the lists
extern MailArchive* mailArchive;

// The two video mails of the plot foiled (the final shoot-out won, the
// refinery's right answer).
void sendPlotFoiledMails();

// Builds both lists (the game object's start-up) and deletes them (its end).
void mailBootLists();
void mailShutdownLists();

// The duplicate test, one algorithm for both lists: a text mail with the
// same page, a voice mail with the same sound or a video mail with the same
// movie name (case-sensitive) is the same mail, due or not.
bool hasSameMail(List* list, const MailItem& mail);

// Story code withdraws a mail, read or not, due or not: the first one of the
// kind with the key leaves the list and is deleted at the end of the tick.
// 1 when one was removed.
int removeTextMail(List* list, int32_t page);
int removeVoiceMail(List* list, int32_t sound);
int removeVideoMail(List* list, const std::string& movie);

// The delay in ticks for a delay in seconds: 60 ticks a second, clamped to
// the 16-bit field in whole seconds (0..MAIL_DELAY_MAX_TICKS).
uint16_t mailDelayTicks(int delaySeconds);
