/*
 * The engine's headless parts, kept in memory: a framebuffer, a first-in first-out message queue
 * that also keeps every message it hands out, dialogs that record each request and answer from
 * queues the test fills, and a settings lookup. Each dialog first records the request, then calls
 * stayUp, which takes the next queued hold and moves the clock on by it, and only then answers,
 * from its queue or with a fixed default. Boxes neither answered from the queue nor named by
 * expectBoxes, and shown after the last boxes() or clear(), go to the report hook when the dialogs
 * are destroyed.
 */
#include "platform/headless/headless_parts.h"

#include <algorithm>

#include "platform/file_chooser_model.h"
#include "platform/pages.h"
#include "platform/virtual_keys.h"

namespace platform {

// Negative sizes become zero, giving an empty screen with no pixels.
HeadlessDisplay::HeadlessDisplay(int width, int height, int depthBits)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), depthBits_(depthBits) {
    // The screen is cleared here and drawn whole by the first frame: its
    // pages go in at once rather than one fault each.
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // Reserving first makes data() point at the final storage before it is filled; resize within
    // that capacity never reallocates, so the zeros land in the pages already faulted in.
    pixels_.reserve(count);
    prefaultPages(pixels_.data(), count * sizeof(uint16_t));
    pixels_.resize(count, 0);
}

bool HeadlessDisplay::open(const char* title) {
    if (openFails_) return false;
    open_ = true;
    // A null title is kept as an empty string.
    title_ = title ? title : "";
    return true;
}

void HeadlessDisplay::present(const ScreenRect* rects, int count) {
    ++presentCalls_;
    // The call is counted even when rects is null or count is zero or less; only the rectangles
    // are skipped.
    for (int i = 0; rects && i < count; ++i) presented_.push_back(rects[i]);
}

void HeadlessDisplay::warpPointer(int x, int y) {
    warpX_ = x;
    warpY_ = y;
}

uint16_t HeadlessDisplay::pixel(int x, int y) const {
    // Reads off the screen return 0 instead of indexing outside the buffer.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool HeadlessEvents::poll(Message& out) {
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.pop_front();
    // Kept in poll order, so takenCount and taken() show what the engine actually consumed.
    taken_.push_back(out);
    return true;
}

void HeadlessEvents::post(const Message& msg) { queue_.push_back(msg); }

void HeadlessEvents::discardRange(MsgKind first, MsgKind last) {
    // Both ends are inclusive.
    std::erase_if(queue_, [&](const Message& m) { return m.kind >= first && m.kind <= last; });
}

int HeadlessEvents::takenCount(MsgKind kind) const {
    return static_cast<int>(std::count_if(taken_.begin(), taken_.end(),
                                          [&](const Message& m) { return m.kind == kind; }));
}

HeadlessDialogs::~HeadlessDialogs() {
    if (!unexpectedBoxesReport) return;
    // Only boxes from index looked_ on count, so a test that read boxes() is not reported for
    // them.
    std::vector<RecordedBox> unexpected = unexpectedBoxes();
    if (!unexpected.empty()) unexpectedBoxesReport(unexpected);
}

BoxAnswer HeadlessDialogs::messageBox(const std::string& caption, const std::string& text,
                                      BoxIcon icon, BoxButtons buttons) {
    if (log_) logBox(*log_, caption, text, icon);
    boxes_.push_back({caption, text, icon, buttons});
    // The hold runs after the box is recorded and before its answer, so the clock has already
    // moved when the caller sees the answer.
    stayUp();
    if (!boxAnswers_.empty()) {
        boxes_.back().expected = true;
        BoxAnswer answer = boxAnswers_.front();
        boxAnswers_.pop_front();
        return answer;
    }
    // With nothing queued, a Yes/No box answers Yes and any other box answers Ok; the box stays
    // not expected.
    return buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
}

void HeadlessDialogs::stayUp() {
    if (holds_.empty()) return;
    const uint32_t ms = holds_.front();
    holds_.pop_front();
    if (clock_) clock_->advance(ms);
}

std::vector<RecordedBox> HeadlessDialogs::unexpectedBoxes() const {
    std::vector<RecordedBox> unexpected;
    for (size_t i = looked_; i < boxes_.size(); ++i)
        if (!boxes_[i].expected) unexpected.push_back(boxes_[i]);
    return unexpected;
}

void HeadlessDialogs::expectBoxes(const std::string& textStart) {
    for (RecordedBox& box : boxes_)
        if (box.text.compare(0, textStart.size(), textStart) == 0) box.expected = true;
}

int HeadlessDialogs::systemDialog(const SystemDialogRequest& request) {
    requests_.push_back(request);
    stayUp();
    if (!systemAnswers_.empty()) {
        int answer = systemAnswers_.front();
        systemAnswers_.pop_front();
        return answer;
    }
    return SYSDLG_CANCEL;
}

std::string HeadlessDialogs::fileAnswer(bool save, const std::string& extension) {
    fileRequests_.push_back({save, extension});
    stayUp();
    // An empty string is how a cancelled file dialog answers.
    if (fileAnswers_.empty()) return {};
    const FileAnswer answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer.typed ? typedAnswer(save, extension, answer.text) : answer.text;
}

std::string HeadlessDialogs::typedAnswer(bool save, const std::string& extension, const std::string& name) {
    // The window's chooser, over the save folder as it is now.
    const std::string folder = files_ ? files_->savesFolder() : std::string();
    const std::vector<FolderEntry> entries = files_ ? files_->list(folder) : std::vector<FolderEntry>();
    FileChooserModel chooser(save ? ChooserKind::Save : ChooserKind::Open, extension,
                             FileChooserModel::savedGames(entries, extension), 640, 480);
    chooser.typeText(name);
    ChooserOutcome outcome = chooser.keyDown(VK_RETURN);
    chooserStatuses_.push_back(chooser.status());
    // A second Return answers a chooser that stayed open, such as one asking to replace an
    // existing saved game.
    if (outcome == ChooserOutcome::Stay) outcome = chooser.keyDown(VK_RETURN);
    if (outcome != ChooserOutcome::Ok) return {};
    return folder + "/" + chooser.chosenName();
}

VolumeLevels HeadlessDialogs::volumePanel(const VolumeLevels& start,
                                          const std::function<void(const VolumeLevels&)>& changed) {
    volumeRequests_.push_back(start);
    stayUp();
    // With nothing queued, the start levels come back and changed is never called.
    if (volumeAnswers_.empty()) return start;
    const VolumeLevels levels = volumeAnswers_.front();
    volumeAnswers_.pop_front();
    if (changed) changed(levels);
    return levels;
}

std::optional<std::string> HeadlessSettings::get(std::string_view name) const {
    // The transparent comparator lets a string_view be looked up without building a std::string.
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

} // namespace platform
