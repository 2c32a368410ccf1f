/*
 * Builds a Conversation from table rows. All Dialogs are made first, in row order, so choices can
 * name them by index. Each choice gets its text or picture and the Dialog it leads to, then joins
 * every Dialog listed in its `on`. Choosing sets and clears its flags, runs the row's action, then
 * the usual selection. kitEndConversation acts only while the live flag is set.
 */
#include "game/framework/kit_conversation.h"

#include <vector>

#include "game/framework/dialog.h"
#include "game/framework/flags.h"
#include "game/framework/game.h"

namespace {

class KitChoice : public DItem {
public:
    explicit KitChoice(const ChoiceRow& row) : row_(row) {}
    void select() override {
        if (row_.setFlag != NO_FLAG && storyFlags) storyFlags->set(row_.setFlag);
        if (row_.clearFlag != NO_FLAG && storyFlags) storyFlags->clear(row_.clearFlag);
        if (row_.select) row_.select(*this);
        DItem::select();
    }

private:
    // A reference into the table, so the table must outlive the choice.
    const ChoiceRow& row_;
};

Dialog* dialogAt(const std::vector<Dialog*>& dialogs, int index) {
    // Out of range gives null, so next = NO_DIALOG means no Dialog follows.
    return index >= 0 && index < static_cast<int>(dialogs.size()) ? dialogs[static_cast<size_t>(index)] : nullptr;
}

} // namespace

Conversation* kitStartConversation(const ConversationTable& table, Object* caller) {
    auto* talk = new Conversation;
    // Made current before any Dialog or choice is built.
    currentConversation = talk;
    std::vector<Dialog*> dialogs;
    for (const DialogRow& row : table.dialogs) {
        auto* d = new Dialog;
        d->setFrames(row.first, row.last, 0, 0);
        // Both coordinates must be set; -1 in either keeps the standard place.
        if (row.x >= 0 && row.y >= 0) d->reset(row.x, row.y);
        dialogs.push_back(d);
    }
    for (const ChoiceRow& row : table.choices) {
        auto* choice = new KitChoice(row);
        Dialog* next = dialogAt(dialogs, row.next);
        // A line of 0 or more makes a text choice; otherwise the picture fields are used.
        if (row.line >= 0) choice->attachText(table.messages, row.line, next);
        else choice->attachView(row.view, row.loop, row.cel, row.x, row.y, next);
        for (int8_t on : row.on) {
            // -1 ends the list: {0, 2, -1, -1} puts the choice on Dialogs 0 and 2. Indexes past
            // the Dialogs are skipped.
            if (on < 0) break;
            if (Dialog* d = dialogAt(dialogs, on)) d->addLinkedItem(choice, next);
        }
    }
    talk->movie = table.movie;
    talk->first = dialogAt(dialogs, table.firstDialog);
    // The flag is set before the start.
    if (table.liveFlag != NO_FLAG && storyFlags) storyFlags->set(table.liveFlag);
    talk->start(caller);
    return talk;
}

void kitEndConversation(const ConversationTable& table) {
    // Without the flag set nothing happens, so a second call does nothing.
    if (table.liveFlag == NO_FLAG || !storyFlags || !storyFlags->test(table.liveFlag)) return;
    if (currentConversation) {
        // Its Dialogs go with it; a disposed Dialog gives the normal input mode back.
        currentConversation->dispose();
        // Reset only if the mode is still the conversation's.
        if (inputMode == MODE_CONVERSATION) inputMode = MODE_NORMAL;
    }
    storyFlags->clear(table.liveFlag);
}
