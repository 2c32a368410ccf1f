#pragma once
// The mail inbox the new-mail alert watches.
// Minimal form (the global and the due-mail test the game object calls);
// the mail work completes it (MailInbox.isEmpty announces newly due mail).
#include "game/framework/list.h"

class MailInbox : public List {
public:
    MailInbox();
    ~MailInbox() override;
};

extern MailInbox* mailInbox;   // null until start-up builds it
