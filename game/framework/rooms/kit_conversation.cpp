/*
 * Builds a Conversation out of a ConversationTable. KitTalk::build makes one KitDialog per dialog
 * row, then the choices that exist from the start, and then places them on Dialogs. The placement
 * comes either from the dialog rows' choice lists or from each choice row's `on` list. Taking a
 * choice sends KitChoice::select to KitTalk::work, which carries out the row before the base
 * select runs. A KitDialog cued at the end of its segment may hand on to a hidden choice instead
 * of showing. The free functions start, end and dispose talks, finding them through `lastTalk` or
 * `currentConversation`, with the table's live flag marking that the objects exist.
 */
#include "game/framework/rooms/kit_conversation.h"

#include <algorithm>

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/game_over.h"

namespace {

// A choice of a kit conversation: what its row says it does, then the
// common select (marked used, its segment played).
class KitChoice : public DItem {
public:
    explicit KitChoice(int index) : index_(index) {}
    void select() override {
        ObjectRun run(this);
        Dialog* on = parent.get();
        // A choice on a Dialog reaches its talk through that Dialog. A hidden pass-on choice sits
        // on no Dialog and falls back to the current conversation. When neither is a KitTalk, work
        // is skipped but the base select still runs.
        if (auto* talk = dynamic_cast<KitTalk*>(on ? on->conversation.get() : currentConversation))
            talk->work(index_);
        // work runs first, so flags, alsoUses and rules act before this choice is marked used and
        // its segment plays.
        DItem::select();
    }

private:
    int index_;
};

// A Dialog of a kit conversation: told when its segment has ended, before
// it shows (a cue while it is up changes nothing and tells nobody).
class KitDialog : public Dialog {
public:
    // The table is held by reference and must outlive the Dialog; `index_` is its row.
    KitDialog(const ConversationTable& table, size_t index) : table_(table), index_(index) {
        if (table.dialogName) name = table.dialogName;
    }
    void cue() override {
        ObjectRun run(this);
        Conversation* c = conversation.get();
        // Pass-on is checked only when this Dialog is not already up. Example: row 3 with passOn 5
        // is never shown; choice 5 is cued in its place and segmentEnded is not called.
        if (c && c->current.get() != this && index_ < table_.dialogs.size()) {
            if (const int8_t pass = table_.dialogs[index_].passOn; pass != NO_CHOICE) {
                if (auto* talk = dynamic_cast<KitTalk*>(c))
                    if (DItem* hidden = talk->choice(pass)) {
                        ObjectRun runHidden(hidden);
                        hidden->cue();
                    }
                return;
            }
        }
        // segmentEnded is not told for a cue while the Dialog is up; Dialog::cue runs either way.
        if (table_.segmentEnded && c && c->current.get() != this) table_.segmentEnded(*this);
        Dialog::cue();
    }

private:
    const ConversationTable& table_;
    size_t index_;
};

// The conversation last started, for tables without a live flag.
ObjectRef<KitTalk> lastTalk;

// `lastTalk` may still name a talk built from another table, or one already on its way out; both
// give null.
KitTalk* lastTalkOf(const ConversationTable& table) {
    KitTalk* talk = lastTalk.get();
    return talk && &talk->table() == &table && !talk->isDoomed() && !talk->inDeathList() ? talk : nullptr;
}

// The current conversation when it was built from this table.
KitTalk* currentTalkOf(const ConversationTable& table) {
    // Tables are matched by address, so two tables with equal rows stay apart.
    auto* talk = dynamic_cast<KitTalk*>(currentConversation);
    return talk && &talk->table() == &table ? talk : nullptr;
}

// Its Dialogs go with it; a disposed Dialog gives the normal input mode back.
void disposeTalk(KitTalk* talk) {
    // Null is allowed, so callers may pass a failed lookup straight through.
    if (!talk) return;
    talk->dispose();
    if (inputMode == MODE_CONVERSATION) inputMode = MODE_NORMAL;
}

// One dialog row with a first choice is enough to switch the whole table to Dialog-listed
// placement.
bool placedByDialogs(const ConversationTable& table) {
    return std::any_of(table.dialogs.begin(), table.dialogs.end(),
                       [](const DialogRow& d) { return d.choices[0] != NO_CHOICE; });
}

// Without `storyFlags`, a flag counts as clear: WhileFlagClear rows are made and WhileFlagSet rows
// are not. ByRule rows only ever come from create.
bool madeAtStart(const ChoiceRow& row) {
    switch (row.made) {
    case ChoiceMade::Always: return true;
    case ChoiceMade::WhileFlagClear: return !(storyFlags && storyFlags->test(row.madeFlag));
    case ChoiceMade::ByRule: return false;
    case ChoiceMade::WhileFlagSet: return storyFlags && storyFlags->test(row.madeFlag);
    }
    return false;
}

} // namespace

// Both ref vectors start empty, one slot per row, so the row index is the slot index.
KitTalk::KitTalk(const ConversationTable& table)
    : table_(table), dialogRefs_(table.dialogs.size()), choiceRefs_(table.choices.size()) {
    movie = table.movie;
    windowed = table.windowed ? 1 : 0;
}

// A choice some Dialog contains is left to that Dialog. Others, such as a hidden pass-on choice,
// are destroyed here.
KitTalk::~KitTalk() {
    // A choice on a Dialog goes with it; one that no Dialog holds would be lost.
    for (ObjectRef<DItem>& ref : choiceRefs_) {
        DItem* item = ref.get();
        if (!item) continue;
        bool placed = false;
        for (const ObjectRef<Dialog>& d : dialogRefs_)
            if (Dialog* dialog = d.get(); dialog && dialog->contains(item)) placed = true;
        if (!placed) objDestroy(item);
    }
}

// Out-of-range indexes give null; NO_DIALOG (-1) therefore gives no Dialog.
Dialog* KitTalk::dialog(int index) const {
    return index >= 0 && index < static_cast<int>(dialogRefs_.size()) ? dialogRefs_[static_cast<size_t>(index)].get()
                                                                       : nullptr;
}

DItem* KitTalk::choice(int index) const {
    return index >= 0 && index < static_cast<int>(choiceRefs_.size()) ? choiceRefs_[static_cast<size_t>(index)].get()
                                                                       : nullptr;
}

// A linear search over the slots; null or foreign items give -1.
int KitTalk::indexOf(const DItem* item) const {
    for (size_t i = 0; item && i < choiceRefs_.size(); ++i)
        if (choiceRefs_[i].get() == item) return static_cast<int>(i);
    return -1;
}

bool KitTalk::exists(int c) const { return choice(c) != nullptr; }

bool KitTalk::used(int c) const {
    const DItem* item = choice(c);
    return item && item->used;
}

void KitTalk::markUsed(int c) {
    if (DItem* item = choice(c)) item->used = 1;
}

// Idempotent: a second call returns the choice already made, and an index out of range gives null.
DItem* KitTalk::create(int c) {
    if (c < 0 || c >= static_cast<int>(choiceRefs_.size())) return nullptr;
    if (DItem* existing = choice(c)) return existing;
    const ChoiceRow& row = table_.choices[static_cast<size_t>(c)];
    auto* item = new KitChoice(c);
    if (table_.choiceName) item->name = table_.choiceName;
    // The row's own name wins over the table-wide choiceName.
    if (row.name) item->name = row.name;
    // The Dialogs must already exist so that `next` resolves; a null `next` means the choice ends
    // the talk.
    Dialog* next = dialog(row.next);
    if (row.line >= 0) item->attachText(table_.messages, row.line, next);
    else item->attachView(row.view, row.loop, row.cel, row.x, row.y, next);
    choiceRefs_[static_cast<size_t>(c)] = item;
    return item;
}

// Does nothing when either side is missing or the choice is already on that Dialog.
void KitTalk::add(int c, int d) {
    DItem* item = choice(c);
    Dialog* on = dialog(d);
    if (!item || !on || on->contains(item)) return;
    on->addLinkedItem(item, item->next.get());
}

std::vector<int> KitTalk::listed(int d) const {
    std::vector<int> out;
    Dialog* on = dialog(d);
    // Node elements that are not DItems are skipped; a DItem that is not one of this talk's
    // choices is listed as -1.
    for (Node* n = on ? on->firstNode() : nullptr; n; n = n->next)
        if (auto* item = dynamic_cast<DItem*>(n->element())) out.push_back(indexOf(item));
    return out;
}

// The order is fixed: ending, set flag, clear flag, alsoUses, rule, select. Rows out of range are
// ignored.
void KitTalk::work(int c) {
    if (c < 0 || c >= static_cast<int>(table_.choices.size())) return;
    const ChoiceRow& row = table_.choices[static_cast<size_t>(c)];
    if (row.ending) beginEnding(this);
    if (row.setFlag != NO_FLAG && storyFlags) storyFlags->set(row.setFlag);
    if (row.clearFlag != NO_FLAG && storyFlags) storyFlags->clear(row.clearFlag);
    // The list stops at the first NO_CHOICE, and markUsed ignores choices never created.
    for (int8_t other : row.alsoUses) {
        if (other == NO_CHOICE) break;
        markUsed(other);
    }
    if (row.rule) row.rule(*this);
    if (row.select)
        if (DItem* item = choice(c)) row.select(*item);
}

void KitTalk::build() {
    // Set first, so that each KitDialog made below joins this talk.
    currentConversation = this;
    for (size_t d = 0; d < table_.dialogs.size(); ++d) {
        const DialogRow& row = table_.dialogs[d];
        auto* dialog = new KitDialog(table_, d);   // joins this conversation
        dialog->setFrames(row.first, row.last, row.altFirst, row.altLast);
        // Both coordinates must be set; either one at -1 keeps the standard place.
        if (row.x >= 0 && row.y >= 0) dialog->reset(row.x, row.y);
        if (table_.dialogName) dialog->name = table_.dialogName;
        if (row.name) dialog->name = row.name;
        dialogRefs_[d] = dialog;
    }
    // Choices are made only after every Dialog, so create can link each choice to its `next`
    // Dialog.
    for (size_t c = 0; c < table_.choices.size(); ++c)
        if (madeAtStart(table_.choices[c])) create(static_cast<int>(c));
    if (placedByDialogs(table_)) {
        for (size_t d = 0; d < table_.dialogs.size(); ++d)
            for (int8_t c : table_.dialogs[d].choices) {
                if (c == NO_CHOICE) break;
                add(c, static_cast<int>(d));
            }
    } else {
        for (size_t c = 0; c < table_.choices.size(); ++c)
            for (int8_t on : table_.choices[c].on) {
                // The default `on` of {0, -1, -1, -1} puts a choice on Dialog 0 alone.
                if (on < 0) break;
                add(static_cast<int>(c), on);
            }
    }
    // A firstDialog out of range leaves `first` null.
    first = dialog(table_.firstDialog);
    if (table_.liveFlag != NO_FLAG && storyFlags) storyFlags->set(table_.liveFlag);
}

KitTalk* kitBuildConversation(const ConversationTable& table) {
    auto* talk = new KitTalk(table);
    talk->build();
    return talk;
}

// Recorded before start, so kitEndConversation and kitUsedChoices can find a talk whose table has
// no live flag.
Conversation* kitStartConversation(const ConversationTable& table, Object* caller) {
    KitTalk* talk = kitBuildConversation(table);
    lastTalk = talk;
    talk->start(caller);
    return talk;
}

void kitEndConversation(const ConversationTable& table) {
    if (table.liveFlag == NO_FLAG) {
        disposeTalk(lastTalkOf(table));
        return;
    }
    // With the flag set, the flag is cleared even when no matching talk is current.
    if (!storyFlags || !storyFlags->test(table.liveFlag)) return;
    // Only the conversation built from this table: a live flag restored from
    // a saved game names none, and another room's conversation is not ours.
    disposeTalk(currentTalkOf(table));
    storyFlags->clear(table.liveFlag);
}

void kitDisposeConversation(const ConversationTable& table) {
    KitTalk* talk = lastTalkOf(table);
    // The last-started talk is preferred, with the current one as the fallback; the flag is
    // cleared whatever was found.
    disposeTalk(talk ? talk : currentTalkOf(table));
    if (table.liveFlag != NO_FLAG && storyFlags) storyFlags->clear(table.liveFlag);
}

int kitDialogIndex(const Dialog& d) {
    auto* talk = dynamic_cast<KitTalk*>(d.conversation.get());
    // Finds the index by comparing this Dialog against each row's Dialog.
    for (int i = 0; talk && i < static_cast<int>(talk->table().dialogs.size()); ++i)
        if (talk->dialog(i) == &d) return i;
    return -1;
}

uint32_t kitUsedChoices(const ConversationTable& table) {
    KitTalk* talk = lastTalkOf(table);
    uint32_t used = 0;
    // Only rows 0 to 31 fit in the mask. Example: rows 0 and 2 used give 0b101 = 5.
    for (int c = 0; talk && c < static_cast<int>(table.choices.size()) && c < 32; ++c)
        if (talk->used(c)) used |= 1u << c;
    return used;
}

void kitStopConversationMovie() {
    if (interfaceBar) interfaceBar->enable();
    if (gameMovie) {
        // The client is dropped before stop, so stopping cues nobody.
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
}
