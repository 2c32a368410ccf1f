/*
 * Holds the global inbox; destruction nulls it only when it points here.
 */
#include "game/framework/mail_inbox.h"

MailInbox* mailInbox = nullptr;

MailInbox::MailInbox() { name = "mailInbox"; }

MailInbox::~MailInbox() {
    if (mailInbox == this) mailInbox = nullptr;
}
