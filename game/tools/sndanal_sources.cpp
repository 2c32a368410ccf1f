// The sound screen's content side: the rows of the recording and of the
// sources found, their folder buttons, identifying a marked stretch with its
// lamp sequence, adding the source found, and loading a recording's tables.
#include <algorithm>
#include <cstdio>

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/map_info.h"
#include "game/tools/sndanal.h"

namespace {

constexpr uint32_t kRowColour = 49685;
constexpr uint32_t kRowHighlight = 0xFFFFFF;
constexpr int kRowTextHeight = 8;
// Loop 1 of SOUND_VIEW_MARKS draws the folder button; the mark button uses loop kLoopFirstMark
// when no mark is open and the next loop while one is open (see select).
constexpr int kLoopFolder = 1;
constexpr int kLoopFirstMark = 2;
// Every lamp state before kLampFinal sets ticks to kLampTicks; at state 14 the sequence finishes
// instead.
constexpr int kLampTicks = 20;
constexpr int kLampFinal = 14;

// Slot 0 is at SOUND_ROW_Y, and each further slot is SOUND_ROW_STEP lower.
int rowY(int slot) { return SOUND_ROW_Y + SOUND_ROW_STEP * slot; }

} // namespace

// ---------------------------------------------------------------- rows

SoundSourceRow::SoundSourceRow() { name = "          "; }

SoundSourceRow::~SoundSourceRow() {
    // Destroys a folder button that is still attached; dispose() clears folder first, so a
    // disposed row never reaches its button again here.
    if (LinkButt* button = folder.get()) objDestroy(button);
}

void SoundSourceRow::dispose() {
    // A second dispose on a row that is already doomed does nothing.
    if (isDoomed()) return;
    if (LinkButt* button = folder.get()) {
        // folder is cleared before the button is disposed, so the destructor's objDestroy does not
        // see it.
        folder = nullptr;
        button->dispose();
    }
    ScreenTextFeature::dispose();
}

// Edges are inclusive: with a SOUND_ROW_WIDTH of 100 the row spans SOUND_ROW_X through SOUND_ROW_X
// + 99.
void SoundSourceRow::setPosition(int slot) {
    left = SOUND_ROW_X;
    top = rowY(slot);
    right = SOUND_ROW_X + SOUND_ROW_WIDTH - 1;
    bottom = top + SOUND_ROW_HEIGHT - 1;
    label = new Print;
    label->x = SOUND_ROW_X;
    label->y = top;
    label->height = kRowTextHeight;
    label->style = 0;
    label->colour = kRowColour;
    label->highlightColour = kRowHighlight;
    label->draw(text);   // a source's name is data: drawn as it stands
    // Joins the front of the current puzzle's list, only when a puzzle is current.
    if (currentPuzzle) currentPuzzle->addToFront(this);
}

void SoundSourceRow::setHighlight(int on) {
    // Any nonzero argument is stored as 1.
    highlighted = on ? 1 : 0;
    if (label) label->highlight(highlighted);
}

void SoundSourceRow::addFolder() {
    // Gives at most one folder per row, and none when the row's page is 0.
    if (folder.get() || !page) return;
    auto* button = new LinkButt(page);
    button->initView(SOUND_FOLDER_X, top, SOUND_VIEW_MARKS, kLoopFolder, 0);
    folder = button;
    // The first hint covers the button inset by one pixel on each side; the second covers the
    // whole row.
    new HintFeature(button->left + 1, button->top + 1, button->right - button->left - 1,
                    button->bottom - button->top - 1, "More Info");
    new HintFeature(SOUND_ROW_X, top, SOUND_ROW_WIDTH, SOUND_ROW_HEIGHT, "Click Red Folder Icon for More Info");
}

int SoundSourceRow::onEvent(EventRecord* event) {
    Sndanal* screen = currentSndanal.get();
    // While the screen plays, rows ignore the pointer; every path returns 0.
    if (!event || !screen || screen->playing) return 0;
    if (containsPoint(event->x, event->y)) {
        // EVENT_NONE over the row highlights it; a left-button release selects it, but only while
        // screenControlsOn().
        if (eventType == EVENT_NONE) {
            setHighlight(1);
        } else if (eventType == EVENT_LEFT_UP && screenControlsOn()) {
            ObjectRun run(this);
            select();
        }
    } else if (!selected && highlighted) {
        setHighlight(0);
    }
    return 0;
}

void SoundSourceRow::select() {
    Sndanal* screen = currentSndanal.get();
    // Selecting the already selected row changes nothing.
    if (!screen || selected) return;
    // This is read before every row's selected flag is cleared below.
    SoundSourceRow* previous = screen->selected();
    for (auto& ref : screen->sourceRows)
        if (SoundSourceRow* row = ref.get()) row->selected = 0;
    selected = 1;
    setHighlight(1);
    if (screen->playing) {
        screen->stop();
        // Where play stopped goes to the row that played, one frame back.
        if (previous && previous->current > previous->first) --previous->current;
    }
    if (previous && previous != this) previous->setHighlight(0);
    screen->selectedRow = rowIndex;
    // first is inclusive and last exclusive here: with first 601 and last 1039, a current of 1039
    // goes back to 601.
    if (current < first || current >= last) current = first;
    screen->rowLength = last - first;
    screen->redrawWave();
    // A mark is open when a start is set and the selection is not fixed yet.
    const bool open = screen->markStart != SOUND_NO_MARK && !screen->selectionFixed;
    auto* markButton = screen->markButton.get();
    auto* indicator = screen->markIndicator.get();
    // Source rows (rowIndex above 0) cannot be marked, so their marks, mark button, identify
    // button and indicator are hidden or disabled.
    if (rowIndex > 0) {
        for (auto& point : screen->marks)
            if (ScreenView* view = point.get()) view->hide();
        if (markButton) {
            markButton->setLoop(kLoopFirstMark);
            markButton->setCel(BUTTON_DISABLED);
        }
        if (SoundIdentifyButton* id = screen->idButton.get()) id->setCel(BUTTON_DISABLED);
        if (indicator) indicator->hide();
    } else if (screen->markStart == SOUND_NO_MARK) {
        if (markButton) {
            markButton->setLoop(kLoopFirstMark);
            markButton->setCel(BUTTON_UP);
        }
    } else if (open) {
        if (markButton) {
            markButton->setLoop(kLoopFirstMark + 1);
            markButton->setCel(BUTTON_UP);
        }
        if (indicator) {
            indicator->setCel(1);
            indicator->show();
        }
    } else {
        if (indicator) {
            indicator->setCel(2);
            indicator->show();
        }
        if (markButton) {
            markButton->setLoop(kLoopFirstMark);
            markButton->setCel(BUTTON_DISABLED);
        }
    }
    // The strip is laid out again for the row now shown.
    ++screen->lastMarkFrame;
}

// ---------------------------------------------------------------- folder buttons

LinkButt::LinkButt(int pageNumber) : page(pageNumber) { name = "LinkButt"; }

void LinkButt::action() {
    // Needs a page and a current puzzle.
    if (!page || !currentPuzzle) return;
    ObjectRun run(this);
    // The page is held in a local before the puzzle is disposed, and the new page is opened from
    // that copy.
    const int opening = page;
    if (Sndanal* screen = currentSndanal.get()) {
        ObjectRun runScreen(screen);
        screen->stop();
    }
    // Playback stops and the shown screen saves its state before the puzzle is disposed; only then
    // does the information page open.
    if (ToolScreen* shown = currentPuzzle->currentScreen.get()) shown->saveState();
    currentPuzzle->dispose();
    new HTMLPage(opening);
}

// ---------------------------------------------------------------- identifying

namespace {

// The identification lamp: blinks the "searching" cel, then the "found"
// cel, then shows the answer and hands the result on.
class MsgScript : public Script {
public:
    MsgScript() { name = "msgscript"; }

    void enterState(int) override {
        // Without the screen or its lamp, the script ends itself.
        Sndanal* screen = currentSndanal.get();
        ScreenView* lamp = screen ? screen->lamp.get() : nullptr;
        if (!screen || !lamp) {
            dispose();
            return;
        }
        ticks = kLampTicks;
        // State 0 shows the searching cel 1, states 1 to 5 blink it, state 6 shows the found cel
        // 2, states 7 to 13 blink that, and state 14 finishes.
        if (state == 0) {
            lamp->setCel(1);
            lamp->show();
        } else if (state == 6) {
            lamp->setCel(2);
            lamp->show();
        } else if (state < kLampFinal) {
            // Both blinking runs start hidden on an odd state.
            if (state % 2 == 1) lamp->hide();
            else lamp->show();
        } else {
            finish(*screen, *lamp);
        }
    }

private:
    void finish(Sndanal& screen, ScreenView& lamp) {
        // ticks of 0 means no further wait after the final state.
        ticks = 0;
        lamp.show();
        // The marks are cleared whatever the answer, so the next identification starts from an
        // empty selection.
        screen.markStart = screen.markAnchor = screen.markEnd = SOUND_NO_MARK;
        screen.selectionFixed = 0;
        // Only the recording row gets its mark button back.
        if (screen.selectedRow == 0)
            if (ScreenButton* mark = screen.markButton.get()) {
                mark->setLoop(kLoopFirstMark);
                mark->setCel(BUTTON_UP);
            }
        for (auto& point : screen.marks)
            if (ScreenView* view = point.get()) view->hide();
        // The client is copied before dispose() so the button can still be cued afterwards.
        ObjectRef<Object> button = client.get();
        // Any match, new or already listed, shows cel 3 and cues the button; None disables the
        // button and shows cel 4.
        if (screen.found.match != SoundMatch::None) {
            lamp.setCel(3);
            dispose();
            if (Object* id = button.get()) {
                ObjectRun run(id);
                id->cue();
            }
        } else {
            if (auto* id = dynamic_cast<View*>(button.get())) id->setCel(BUTTON_DISABLED);
            lamp.setCel(4);
            dispose();
        }
    }
};

} // namespace

void Sndanal::identify() {
    // listed[i] marks source i as already shown; row 0 and ids outside 1..7 are skipped.
    bool listed[SOUND_SOURCE_SLOTS] = {};
    for (auto& ref : sourceRows)
        if (SoundSourceRow* row = ref.get(); row && row->rowIndex > 0 && row->sourceId > 0 &&
                                             row->sourceId < SOUND_SOURCE_SLOTS)
            listed[row->sourceId] = true;
    // The answer waits in found, which the lamp's final state reads.
    found = soundIdentify(segments, recording, markStart, markEnd, listed);
    if (SoundIdentifyButton* id = idButton.get()) {
        // The button stays disabled while the lamp runs.
        id->attachScript(new MsgScript);
        id->setCel(BUTTON_DISABLED);
    }
}

void Sndanal::addSource() {
    // found is taken and cleared first, so a repeated call adds nothing.
    const SoundIdentification result = found;
    found = {};
    // Only a new source with an id of 1..7 adds a row; AlreadyListed and None only reset the
    // buttons below.
    if (result.match == SoundMatch::NewSource && result.source > 0 && result.source < SOUND_SOURCE_SLOTS) {
        // Rows fill the first empty slot from 1, so slot k and source id i can differ. If source 3
        // is found before source 1, source 3 takes slot 1 and source 1 takes slot 2.
        int k = 1;
        while (k < SOUND_SOURCE_SLOTS && sourceRows[k].get()) ++k;
        // With all seven slots full, nothing is added.
        if (k < SOUND_SOURCE_SLOTS) {
            const int i = result.source;
            auto* row = new SoundSourceRow;
            // Copies the name into row->text, truncated to fit; a null name gives an empty label.
            std::snprintf(row->text, sizeof row->text, "%s", sourceNames[i] ? sourceNames[i] : "");
            row->rowIndex = k;
            row->first = sourceFrames[i][0];
            row->last = sourceFrames[i][1];
            row->current = row->first;
            row->sourceId = i;
            row->setPosition(k);
            sourceRows[k] = row;
            // Only sources with a page get a folder button.
            if (sourcePages[i]) {
                row->page = sourcePages[i];
                row->addFolder();
            }
        }
    }
    if (SoundIdentifyButton* id = idButton.get()) id->setCel(BUTTON_DISABLED);
    if (ScreenView* indicator = markIndicator.get()) indicator->setCel(0);
    updateYingFlag();
    updateMapButton();
}

void Sndanal::updateYingFlag() {
    // Sets the flag when a row holds source 1 of recording 3 or source 2 of recording 1; those two
    // table entries share the same name and page.
    for (auto& ref : sourceRows)
        if (SoundSourceRow* row = ref.get();
            row && ((recording == 3 && row->sourceId == 1) || (recording == 1 && row->sourceId == 2)))
            flagSet(FLAG_YING_VOICE_FOUND);
}

void Sndanal::updateMapButton() {
    // Only recording 0 drives the map button and clues.
    if (recording != 0) return;
    for (int k = 1; k < SOUND_SOURCE_SLOTS; ++k) {
        const SoundSourceRow* row = sourceRows[k].get();
        // Slots fill from 1 without gaps, because addSource takes the first empty one, so the
        // first empty slot ends the list.
        if (!row) break;
        // Sources 1 and 2 give no map clue; sources 3 to 6 each enable the map button and set one
        // clue.
        if (row->sourceId <= 2) continue;
        if (SoundButton* map = mapButton.get()) map->setCel(BUTTON_UP);
        if (MapInfo* info = mapInfo) {
            if (row->sourceId == 3) info->bellClue = 1;
            if (row->sourceId == 4) info->aircraftClue = 1;
            if (row->sourceId == 5) info->birdClue = 1;
            if (row->sourceId == 6) info->tramClue = 1;
        }
    }
}

// ---------------------------------------------------------------- loading

void Sndanal::loadData() {
    // An unknown recording leaves every table as it was.
    const SoundRecordingInfo* info = soundRecording(recording);
    if (!info) return;
    // All slots are reset first, so a recording with fewer sources keeps none of the previous
    // recording's entries.
    std::fill(std::begin(sourceNames), std::end(sourceNames), nullptr);
    std::fill(std::begin(sourcePages), std::end(sourcePages), 0);
    for (auto& frames : sourceFrames) frames[0] = frames[1] = 0;
    // At most 8 entries are taken; sourceNames points into the constant tables.
    const size_t count = std::min<size_t>(info->sources.size(), SOUND_SOURCE_SLOTS);
    for (size_t i = 0; i < count; ++i) {
        sourceNames[i] = info->sources[i].name;
        sourcePages[i] = info->sources[i].page;
        sourceFrames[i][0] = info->sources[i].first;
        sourceFrames[i][1] = info->sources[i].last;
    }
    // If the tables do not fit, soundWriteKey leaves segments all -1, and every source's list then
    // reads as empty, so identify finds nothing.
    soundWriteKey(*info, segments);
    std::snprintf(movieName, sizeof movieName, "%s", info->movie);
    // The report button is made once per screen object, on the first load.
    if (!ownReportButton.get()) {
        ReportButton* own = nullptr;
        if (recording == 0) {
            // Recording 0 prefers the map tool's report button and falls back to a plain one.
            own = makeToolReportButton(ReportKind::MapTool);
            if (!own) own = new ReportButton;
        } else {
            own = new ChapterReportButton;
        }
        ownReportButton = own;
    }
    // Recording 0 also needs a MapInfo; one is made only if none is among the puzzle objects.
    if (recording == 0 && !hasPuzzleObject("mapinfo")) new MapInfo;
}
