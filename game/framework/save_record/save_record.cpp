/*
 * Converts a SaveRecord to and from its little-endian byte layout. saveRecordBytes drives the Out
 * writer field by field, and parseSaveRecord drives the In reader through the same fields in the
 * same order, checking each value as it arrives. writeMail and readMail handle one mail each, and
 * the mail's tail depends on its kind. In keeps one sticky failure: after the first bad field
 * every read returns zero or empty without moving, so parsing runs to the end and the caller sees
 * the first reason. A change to the field order must be made in both directions together.
 */
#include "game/framework/save_record/save_record.h"

#include <algorithm>

namespace {

constexpr int kFlagCount = SAVE_FLAG_WORDS * 32;   // flags 0..799
// Markers the flag store keeps in its two tables.
constexpr int32_t kTrackCounted = 9995;
constexpr int32_t kTrackNever = 9996;
// Plot triggers accept 9996 through 9999 besides flags, while tracked flags accept only 9995 and
// 9996, so the two ranges share 9996.
constexpr int32_t kPlotFirst = 9996;   // never armed .. armed by rule
constexpr int32_t kPlotLast = 9999;

// Takes int64_t so both the uint16_t mail flags and the int32_t table entries compare without
// wrapping; an int32_t of -1 stays negative and is refused.
bool isFlag(int64_t n) { return n >= 0 && n < kFlagCount; }

// Little-endian writer over a byte vector.
struct Out {
    std::vector<uint8_t> bytes;
    // Emits the low byte first: v = 0x1234 with n = 2 gives 0x34 then 0x12. Signed values arrive
    // already cast to unsigned, so -1 written as i16 gives FF FF.
    void le(uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void u16(uint16_t v) { le(v, 2); }
    void i16(int16_t v) { le(static_cast<uint16_t>(v), 2); }
    void u32(uint32_t v) { le(v, 4); }
    void i32(int32_t v) { le(static_cast<uint32_t>(v), 4); }
    // A string ends at its first NUL, so the reader finds the same end.
    void text(const std::string& s) {
        // A string that holds a NUL is cut there, so it reads back shorter than it was written.
        auto end = std::find(s.begin(), s.end(), '\0');
        bytes.insert(bytes.end(), s.begin(), end);
        bytes.push_back(0);
    }
};

// Bounds-checked reader; the first failure sticks and names its field.
class In {
public:
    In(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool ok() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    bool atEnd() const { return pos_ == size_; }
    // Only the first failure is kept; later calls leave the reason unchanged.
    void fail(const char* field) {
        if (why_.empty()) why_ = field;
    }

    uint32_t le(int n, const char* field) {
        // Once failed, every read returns 0 and leaves pos_ where it is, so callers may read
        // several fields and test ok() once.
        if (!ok()) return 0;
        // Compares the remaining byte count rather than pos_ + n; pos_ never passes size_, so the
        // subtraction cannot wrap.
        if (size_ - pos_ < static_cast<size_t>(n)) {
            fail(field);
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += static_cast<size_t>(n);
        return v;
    }
    uint16_t u16(const char* field) { return static_cast<uint16_t>(le(2, field)); }
    // Two's-complement reinterpretation: bytes FF FF read as 0xFFFF and become -1.
    int16_t i16(const char* field) { return static_cast<int16_t>(u16(field)); }
    uint32_t u32(const char* field) { return le(4, field); }
    int32_t i32(const char* field) { return static_cast<int32_t>(u32(field)); }

    // A string is every byte up to its NUL, as the writer put it: a line
    // break or a tab in a subject is part of it. It must end inside the
    // file and fit its field.
    std::string text(size_t max, const char* field) {
        std::string s;
        if (!ok()) return s;
        for (;;) {
            // Running out of bytes before the NUL fails the field and discards the partial text.
            if (pos_ == size_) {
                fail(field);
                return {};
            }
            char c = static_cast<char>(data_[pos_++]);
            if (c == '\0') break;
            s.push_back(c);
        }
        // The length is judged only after the whole string is consumed: with max 127, 128
        // characters plus the NUL fail.
        if (s.size() > max) {
            fail(field);
            return {};
        }
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    std::string why_;
};

// Header fields first, then a tail chosen by kind; readMail expects exactly this order.
void writeMail(Out& o, const SavedMail& m) {
    o.text(m.subject);
    o.i16(m.kind);
    o.u32(m.created);
    o.u16(m.flag);
    o.u16(m.delay);
    switch (m.kind) {
    case 0:
        o.text(m.movie);
        // Presence is an i32 of 0 or 1, and the reader refuses any other value.
        o.i32(m.attachment ? 1 : 0);
        if (m.attachment) {
            o.text(m.attachment->title);
            o.i32(m.attachment->page);
            o.u16(m.attachment->flag);
        }
        break;
    case 1: o.i32(m.page); break;
    case 2:
        o.i32(m.sound);
        o.i32(m.picture);
        break;
    default: break;
    }
}

SavedMail readMail(In& in) {
    SavedMail m;
    m.subject = in.text(SAVE_SUBJECT_MAX, "mail subject");
    m.kind = in.i16("mail kind");
    m.created = in.u32("mail created");
    m.flag = in.u16("mail flag");
    m.delay = in.u16("mail delay");
    // A short header stops here, so the kind-specific tail is not read.
    if (!in.ok()) return m;
    // A bad flag fails the record, but reading continues; the sticky failure turns the remaining
    // reads into no-ops.
    if (!isFlag(m.flag)) in.fail("mail flag");
    switch (m.kind) {
    case 0: {
        m.movie = in.text(SAVE_MOVIE_MAX, "mail movie");
        int32_t present = in.i32("mail attachment");
        if (!in.ok()) break;
        if (present != 0 && present != 1) {
            in.fail("mail attachment");
            break;
        }
        if (present) {
            SavedAttachment a;
            a.title = in.text(SAVE_SUBJECT_MAX, "attachment title");
            a.page = in.i32("attachment page");
            a.flag = in.u16("attachment flag");
            if (in.ok() && !isFlag(a.flag)) in.fail("attachment flag");
            m.attachment = a;
        }
        break;
    }
    case 1: m.page = in.i32("mail page"); break;
    case 2:
        m.sound = in.i32("mail sound");
        m.picture = in.i32("mail picture");
        break;
    // Any kind other than 0, 1 or 2 fails the record.
    default: in.fail("mail kind"); break;
    }
    return m;
}

std::vector<SavedMail> readMails(In& in, const char* countField) {
    std::vector<SavedMail> mails;
    // The count is an i16, so at most 32767 mails; a negative count fails.
    int16_t count = in.i16(countField);
    if (!in.ok()) return mails;
    if (count < 0) {
        in.fail(countField);
        return mails;
    }
    // Stops at the first failure, so a count larger than the file can hold ends after one failed
    // mail.
    for (int i = 0; i < count && in.ok(); ++i) mails.push_back(readMail(in));
    return mails;
}

} // namespace

// Writes every field in the order parseSaveRecord reads them. The fixed-size arrays carry no
// count, while the item list, both mail lists and the photo list are each preceded by one.
std::vector<uint8_t> saveRecordBytes(const SaveRecord& r) {
    Out o;
    for (uint32_t w : r.flagWords) o.u32(w);
    o.text(r.room);
    o.text(r.previousRoom);
    o.u32(r.gameClock);
    o.i16(r.mapRegion);
    o.i16(r.mapVariant);
    for (int32_t t : r.trackedFlags) o.i32(t);
    for (const SavedPlotEvent& e : r.plotEvents) {
        o.i32(e.trigger);
        o.i32(e.due);
    }
    o.u32(r.progressCount);
    // Counts are written as i16, matching the int16_t counts the reader takes.
    o.i16(static_cast<int16_t>(r.items.size()));
    for (int16_t item : r.items) o.i16(item);
    o.i16(static_cast<int16_t>(r.inbox.size()));
    for (const SavedMail& m : r.inbox) writeMail(o, m);
    o.i16(static_cast<int16_t>(r.archive.size()));
    for (const SavedMail& m : r.archive) writeMail(o, m);
    for (int16_t t : r.pcTools) o.i16(t);
    o.i16(r.suiteState);
    o.i16(r.suiteExitState);
    o.u32(r.progressThreshold);
    // The photo count and its elements follow only when photoPresent is set.
    o.i32(r.photoPresent ? 1 : 0);
    if (r.photoPresent) {
        o.i32(static_cast<int32_t>(r.photo.size()));
        for (const PhotoElement& e : r.photo)
            for (int32_t v : e) o.i32(v);
    }
    o.i32(r.reportCode);
    return o.bytes;
}

bool pcToolsWordsValid(const std::array<int16_t, SAVE_PC_TOOLS>& words) {
    const int16_t image = words[SAVE_PC_TOOL_IMAGE_PUZZLE];
    const int16_t cipher = words[SAVE_PC_TOOL_CIPHER];
    // For example, an image word of 32 or a cipher word of 40 makes the whole array invalid.
    const bool imageKnown = image == 0 || image == 31 || (image >= 34 && image <= 37);
    const bool cipherKnown = cipher == 0 || (cipher >= 41 && cipher <= 48);
    return imageKnown && cipherKnown;
}

bool isPaletteObject(int view, int loop, int cel) {
    // For example, view 701 loop 4 cel 2 passes, view 703 with loop 2 fails for any cel, and any
    // other view fails.
    if (view == 701 || view == 702) return loop >= 1 && loop <= 4 && cel >= 0 && cel <= 2;
    if (view == 703) return loop == 1 && cel >= 0 && cel <= 5;
    return false;
}

bool photoPieceValid(const PhotoElement& piece) {
    constexpr int32_t kReach = 512, kMaxScale = 65535;
    // x = 512 passes and x = -513 fails; a scale of 65536 or -1 fails.
    if (!isPaletteObject(piece[2], piece[3], piece[4])) return false;
    for (int i : {0, 1})
        if (piece[i] < -kReach || piece[i] > kReach) return false;
    for (int i : {5, 6})
        if (piece[i] < 0 || piece[i] > kMaxScale) return false;
    return true;
}

// Each check runs only while in.ok(), so a zero left by an earlier failed read is never judged as
// a value, and the first reason stands.
std::optional<SaveRecord> parseSaveRecord(const uint8_t* data, size_t size, std::string* why) {
    In in(data, size);
    SaveRecord r;
    for (uint32_t& w : r.flagWords) w = in.u32("flag words");
    r.room = in.text(SAVE_ROOM_NAME_MAX, "room name");
    r.previousRoom = in.text(SAVE_ROOM_NAME_MAX, "previous room name");
    r.gameClock = in.u32("game clock");
    r.mapRegion = in.i16("map region");
    r.mapVariant = in.i16("map variant");
    if (in.ok() && (r.mapVariant < 0 || r.mapVariant > 2)) in.fail("map variant");
    for (int32_t& t : r.trackedFlags) {
        t = in.i32("tracked flags");
        // Each entry must be a flag or one of the two tracked-flag markers.
        if (in.ok() && !isFlag(t) && t != kTrackCounted && t != kTrackNever) in.fail("tracked flags");
    }
    for (SavedPlotEvent& e : r.plotEvents) {
        e.trigger = in.i32("plot events");
        e.due = in.i32("plot events");
        // The trigger must be a flag or lie in kPlotFirst..kPlotLast; due is taken as read.
        if (in.ok() && !isFlag(e.trigger) && (e.trigger < kPlotFirst || e.trigger > kPlotLast))
            in.fail("plot events");
    }
    r.progressCount = in.u32("progress count");

    int16_t itemCount = in.i16("item count");
    // A bad count fails here, which also keeps the loop below from running.
    if (in.ok() && (itemCount < 0 || itemCount > SAVE_MAX_ITEMS)) in.fail("item count");
    for (int i = 0; i < itemCount && in.ok(); ++i) {
        int16_t item = in.i16("items");
        if (!in.ok()) break;
        // Strictly ascending, so duplicates fail as well: 3 then 3 fails, and 5 then 2 fails.
        if (item < 0 || item >= SAVE_MAX_ITEMS || (!r.items.empty() && item <= r.items.back())) in.fail("items");
        r.items.push_back(item);
    }

    r.inbox = readMails(in, "inbox count");
    r.archive = readMails(in, "archive count");
    for (int16_t& t : r.pcTools) t = in.i16("pc tools");
    // The puzzle words are judged only after all ten are read.
    if (in.ok() && !pcToolsWordsValid(r.pcTools)) in.fail("pc tools");
    r.suiteState = in.i16("suite state");
    r.suiteExitState = in.i16("suite exit state");
    r.progressThreshold = in.u32("progress threshold");

    int32_t present = in.i32("photo present");
    if (in.ok() && present != 0 && present != 1) in.fail("photo present");
    // A failed read leaves present at 0, so photoPresent is false.
    r.photoPresent = present == 1;
    if (in.ok() && r.photoPresent) {
        int32_t count = in.i32("photo count");
        // Allows 0 to 30 elements of seven i32 each.
        if (in.ok() && (count < 0 || count > SAVE_MAX_PHOTO_RECORDS)) in.fail("photo count");
        for (int i = 0; i < count && in.ok(); ++i) {
            PhotoElement e{};
            for (int32_t& v : e) v = in.i32("photo records");
            if (in.ok() && !photoPieceValid(e)) in.fail("photo records");
            r.photo.push_back(e);
        }
    }
    r.reportCode = in.i32("report code");
    // The file must end exactly at the report code.
    if (in.ok() && !in.atEnd()) in.fail("trailing bytes");

    if (!in.ok()) {
        // why is written only on failure, and only when the caller passed one.
        if (why) *why = in.why();
        return std::nullopt;
    }
    return r;
}
