/*
 * Builds a saved-game file's bytes from an SgmSpec: sgmNewGame fills the flag store's start
 * tables, sgmSetFlag sets bits in the flag words, and sgmBytes writes every field in one fixed
 * order without checking any value. Texts end in a zero byte, each mail writes only its kind's
 * fields, and the item and inbox counts can be replaced by override values, so a fixture can make
 * a bad file.
 */
#include "tools/mkdata/sgm_writer.h"

namespace quorvane::mkdata {

namespace {

// Marks a count override as unset and matches the default of both override fields in SgmSpec, so
// any other value, even a negative one, is written instead of the true count.
constexpr int32_t kNoOverride = -1000000;

// The flag store's tables at the start of a game.
constexpr int32_t kTrackedAtStart[51] = {
    149, 13,  103, 344, 338, 161, 9996, 354, 603, 444, 172, 383, 590,
    140, 505, 186, 605, 441, 201, 168,  133, 133, 133, 5,   141, 184,
    145, 151, 186, 186, 592, 154, 155,  137, 158, 9996, 384, 339, 159,
    208, 602, 163, 437, 166, 169, 170,  42,  175, 40,  176, 9996,
};
constexpr int32_t kPlotAtStart[22][2] = {
    {184, 1},  {186, 1},  {186, 1},  {384, 3},  {159, 1},  {344, 2},
    {9996, 2}, {9999, 2}, {163, 0},  {9999, 3}, {9999, 0}, {353, 3},
    {9999, 1}, {5, 0},    {5, 0},    {149, 0},  {603, 0},  {9999, 0},
    {603, 0},  {170, 0},  {9996, 0}, {9996, 0},
};

void putI16(Bytes& out, int16_t v) { putU16(out, static_cast<uint16_t>(v)); }
void putI32(Bytes& out, int32_t v) { putU32(out, static_cast<uint32_t>(v)); }
void putText(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// Writes the shared header, then only the fields of the mail's kind: a kind other than 0, 1 or 2
// writes the header alone, and a video's attachment follows only when attachmentPresent is exactly
// 1.
void putMail(Bytes& out, const SgmMail& m) {
    putText(out, m.subject);
    putI16(out, m.kind);
    putU32(out, m.created);
    putU16(out, m.flag);
    putU16(out, m.delay);
    if (m.kind == 0) {
        putText(out, m.movie);
        putI32(out, m.attachmentPresent);
        if (m.attachmentPresent == 1) {
            putText(out, m.attachment.title);
            putI32(out, m.attachment.page);
            putU16(out, m.attachment.flag);
        }
    } else if (m.kind == 1) {
        putI32(out, m.page);
    } else if (m.kind == 2) {
        putI32(out, m.sound);
        putI32(out, m.picture);
    }
}

// Example: three items and no override give 3, while an override of -5 gives -5 whatever the size;
// either way the result is narrowed to int16_t.
int16_t countOf(size_t size, int32_t override) {
    return static_cast<int16_t>(override != kNoOverride ? override : static_cast<int32_t>(size));
}

} // namespace

SgmSpec sgmNewGame() {
    SgmSpec spec;
    for (int i = 0; i < 51; ++i) spec.trackedFlags[i] = kTrackedAtStart[i];
    for (int i = 0; i < 22; ++i) spec.plotEvents[i] = {kPlotAtStart[i][0], kPlotAtStart[i][1]};
    return spec;
}

// Flag 37 sets bit 5 of word 1; the 25 words hold bits for flags 0 to 799.
void sgmSetFlag(SgmSpec& spec, int flag) { spec.flagWords[flag / 32] |= 1u << (flag % 32); }

Bytes sgmBytes(const SgmSpec& s) {
    Bytes out;
    for (uint32_t w : s.flagWords) putU32(out, w);
    putText(out, s.room);
    putText(out, s.previousRoom);
    putU32(out, s.gameClock);
    putI16(out, s.mapRegion);
    putI16(out, s.mapVariant);
    for (int32_t t : s.trackedFlags) putI32(out, t);
    for (const auto& e : s.plotEvents) {
        putI32(out, e[0]);
        putI32(out, e[1]);
    }
    putU32(out, s.progressCount);
    putI16(out, countOf(s.items.size(), s.itemCountOverride));
    for (int16_t item : s.items) putI16(out, item);
    putI16(out, countOf(s.inbox.size(), s.inboxCountOverride));
    for (const SgmMail& m : s.inbox) putMail(out, m);
    // The archive has no override, so its count is always the vector's true size.
    putI16(out, static_cast<int16_t>(s.archive.size()));
    for (const SgmMail& m : s.archive) putMail(out, m);
    for (int16_t t : s.pcTools) putI16(out, t);
    putI16(out, s.suiteState);
    putI16(out, s.suiteExitState);
    putU32(out, s.progressThreshold);
    putI32(out, s.photoPresent);
    // The photo block is a count of elements followed by seven 32-bit values each, written only
    // when photoPresent is 1.
    if (s.photoPresent == 1) {
        putI32(out, static_cast<int32_t>(s.photo.size()));
        for (const auto& element : s.photo)
            for (int32_t v : element) putI32(out, v);
    }
    putI32(out, s.reportCode);
    return out;
}

} // namespace quorvane::mkdata
