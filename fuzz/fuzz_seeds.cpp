// Writes the fuzzers' seed corpus: for each fuzzer that has seeds, a folder
// named after it holding small valid inputs in the form that fuzzer reads.
//   fuzz_seeds OUT_DIR
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/framework/save_record/save_record.h"
#include "tools/mkdata/avi_writer.h"
#include "tools/mkdata/data_builder.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/movie_files.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/sgm_writer.h"
#include "tools/mkdata/wav_writer.h"

namespace fs = std::filesystem;
using namespace quorvane::mkdata;

namespace {

void seed(const fs::path& out, const std::string& fuzzer, const std::string& name, const Bytes& bytes) {
    fs::create_directories(out / fuzzer);
    writeFileBytes((out / fuzzer / name).string(), bytes);
}

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// res_setup_fuzz: the same bytes go to the map, disc-list and "\where" parsers.
void setupSeeds(const fs::path& out) {
    DataBuilder b;
    b.addText(TYPE_TEXT, 1, "one", 0);
    b.addText(TYPE_PIC, 2, "two", 1, Packing::Zlib);
    b.addStreamed("12.AVI", textBytes("x"), 1);
    b.setDrive("D:");
    seed(out, "res_setup_fuzz", "map", b.mapBytes());
    seed(out, "res_setup_fuzz", "ini", textBytes(b.iniText()));
    seed(out, "res_setup_fuzz", "where",
         textBytes("PIC=C:\\GAME\\PICS\r\nVIEW = d:\\views\r\nSOUND=snd\r\nHTM=.\r\n"));
}

// res_archive_fuzz: a record count, then the map (its count word is skipped),
// then the archive after its disc byte. With `afterFirst`, the first entry
// (the last in the archive when it is the only one) holds that many zero
// bytes after its own.
void archiveSeed(const fs::path& out, const std::string& name, const DataBuilder& b, uint32_t afterFirst = 0) {
    Bytes map = b.mapBytes();
    Bytes archive = b.archiveBytes(0);
    if (afterFirst) {
        if (b.entries().size() != 1) {
            std::fprintf(stderr, "fuzz_seeds: %s pads an entry of a one-entry archive only\n", name.c_str());
            std::exit(1);
        }
        uint32_t packedSize = archive[1] | (archive[2] << 8) | (archive[3] << 16) | (uint32_t{archive[4]} << 24);
        packedSize += afterFirst;
        for (size_t i = 0; i < 4; ++i) archive[1 + i] = static_cast<uint8_t>(packedSize >> (8 * i));
        archive.insert(archive.end(), afterFirst, 0);
    }
    Bytes input{static_cast<uint8_t>(b.entries().size())};
    input.insert(input.end(), map.begin(), map.end());
    input.insert(input.end(), archive.begin() + 1, archive.end());
    seed(out, "res_archive_fuzz", name, input);
}

// The picture size of res_archive_fuzz and gfx_formats_fuzz: the play area they set.
constexpr int kFuzzPictureWidth = 8, kFuzzPictureHeight = 6;

Bytes smallPicture() {
    TgaSpec picture;
    picture.width = kFuzzPictureWidth;
    picture.height = kFuzzPictureHeight;
    picture.pixels = patternPixels(kFuzzPictureWidth, kFuzzPictureHeight, 1);
    return tgaBytes(picture);
}

Bytes smallView() {
    AtsSpec view;
    view.animations = {{atsFrame16(2, 2, {1, 2, 3, 4}), atsFrame16(1, 1, {5})}, {atsFrame16(1, 2, {6, 7})}};
    return atsBytes(view);
}

// A file of its own for res_archive_fuzz: layout (1 local copy, 2 loose) in
// bits 3-4 of the first byte, the type's place in the fuzzer's list second.
void fileSeed(const fs::path& out, const std::string& name, int layout, uint8_t typeIndex, const Bytes& bytes) {
    Bytes input{static_cast<uint8_t>(layout << 3), typeIndex};
    input.insert(input.end(), bytes.begin(), bytes.end());
    seed(out, "res_archive_fuzz", name, input);
}

// res_archive_fuzz's set-up layout: the lengths of the map, the disc list
// and "\where", the three files, then the archive after its disc byte (or,
// without a map, page 5).
void setupFileSeed(const fs::path& out, const std::string& name, const Bytes& map, const std::string& ini,
                   const std::string& where, const Bytes& rest) {
    if (map.size() > 255 || ini.size() > 255 || where.size() > 255) {
        std::fprintf(stderr, "fuzz_seeds: the set-up seed %s is too long\n", name.c_str());
        std::exit(1);
    }
    Bytes input{3 << 3, static_cast<uint8_t>(map.size()), static_cast<uint8_t>(ini.size()),
                static_cast<uint8_t>(where.size())};
    input.insert(input.end(), map.begin(), map.end());
    input.insert(input.end(), ini.begin(), ini.end());
    input.insert(input.end(), where.begin(), where.end());
    input.insert(input.end(), rest.begin(), rest.end());
    seed(out, "res_archive_fuzz", name, input);
}

void archiveSeeds(const fs::path& out) {
    DataBuilder stored;
    stored.addText(TYPE_SOUND, 1, "RIFF sound bytes");
    stored.addText(TYPE_HTM, 2, "<p>a page</p>");
    archiveSeed(out, "stored", stored);
    DataBuilder packed;
    packed.addText(TYPE_MUSIC, 3, std::string(200, 'm'), 0, Packing::Zlib);
    packed.addText(TYPE_FACE, 4, "font", 0, Packing::Empty);
    packed.addText(TYPE_HTM, 5, "page five, packed", 0, Packing::Zlib);
    archiveSeed(out, "packed", packed);
    // Views and pictures decode from the streaming reader, stored and packed.
    DataBuilder graphics;
    graphics.add(TYPE_VIEW, 6, smallView());
    graphics.add(TYPE_PIC, 7, smallPicture(), 0, Packing::Zlib);
    graphics.add(TYPE_TEXT, 8, msgBytes({"first", "", "third"}), 0, Packing::Zlib);
    graphics.add(TYPE_VIEW, 9, smallView(), 0, Packing::Zlib);
    archiveSeed(out, "graphics", graphics);
    // A packed picture whose entry is longer than the reader's first 8 KB
    // block (its zlib stream, then bytes after the stream's end): the header
    // comes from that block, the rows with the rest of the entry in one
    // inflate.
    DataBuilder largePicture;
    largePicture.add(TYPE_PIC, 7, smallPicture(), 0, Packing::Zlib);
    archiveSeed(out, "large-packed-picture", largePicture, 9000);
    // Set-up files read from disc: a disc list naming the streamed files
    // looked up, and a loose folder whose "\where" names the pages' folder.
    DataBuilder installed;
    installed.addText(TYPE_HTM, 2, "<p>page two</p>", 0, Packing::Zlib);
    installed.add(TYPE_VIEW, 6, smallView());
    installed.add(TYPE_PIC, 7, smallPicture(), 0, Packing::Zlib);
    for (const char* streamed : {"12.AVI", "12.WAV", "12.HTM"}) installed.addStreamed(streamed, textBytes("x"));
    Bytes archive = installed.archiveBytes(0);
    setupFileSeed(out, "setup-installed", installed.mapBytes(), installed.iniText(), "",
                  Bytes(archive.begin() + 1, archive.end()));
    setupFileSeed(out, "setup-where", {}, "", "PIC=pics\r\nHTM = .\r\nSOUND=d:\\sounds\r\n",
                  textBytes("<p>page five</p>"));
    // Type places: 0 view, 1 sound, 2 song, 3 picture, 4 text, 5 page, 6 font.
    for (int layout : {1, 2}) {
        const std::string prefix = layout == 1 ? "local-" : "loose-";
        fileSeed(out, prefix + "view", layout, 0, smallView());
        fileSeed(out, prefix + "picture", layout, 3, smallPicture());
        fileSeed(out, prefix + "text", layout, 4, msgBytes({"one line", "another"}));
        fileSeed(out, prefix + "page", layout, 5, textBytes("<p>a page</p>"));
    }
}

// sound_formats_fuzz: the first byte's value modulo 4 picks the reader (0
// song, 1 sound resource, 2 streamed sound file, 3 "skipbuf.ini").
void soundSeeds(const fs::path& out) {
    auto withReader = [](uint8_t reader, const Bytes& bytes) {
        Bytes input{reader};
        input.insert(input.end(), bytes.begin(), bytes.end());
        return input;
    };
    MidiSpec tune;
    tune.notes = {{0, 120, 0, 60, 100}, {120, 120, 1, 64, 90}, {240, 240, 9, 38, 110}};
    tune.tempos = {{0, 400000}, {240, 300000}};
    seed(out, "sound_formats_fuzz", "song-format0", withReader(0, midiBytes(tune)));
    MidiSpec twoTracks = tune;
    twoTracks.format = 1;
    twoTracks.runningStatus = false;
    twoTracks.program = 5;
    seed(out, "sound_formats_fuzz", "song-format1", withReader(0, midiBytes(twoTracks)));

    WavSpec plain;
    plain.pcm = pcmRamp(64, 16, 1);
    seed(out, "sound_formats_fuzz", "wave", withReader(1, wavBytes(plain)));
    WavSpec chunks;
    chunks.rate = 11025;
    chunks.bits = 8;
    chunks.channels = 2;
    chunks.pcm = pcmRamp(48, 8, 2);
    chunks.chunkBeforeData = 12;
    chunks.chunkAfterData = 8;
    chunks.fmtExtra = 2;
    seed(out, "sound_formats_fuzz", "wave-chunks", withReader(1, wavBytes(chunks)));
    // A stream of a fifth of a second: played to its end within a few services.
    WavSpec stream;
    stream.pcm = pcmRamp(4000, 16, 1);
    stream.chunkBeforeData = 20;
    seed(out, "sound_formats_fuzz", "stream", withReader(2, wavBytes(stream)));
    seed(out, "sound_formats_fuzz", "stream-chunks", withReader(2, wavBytes(chunks)));
    // Bit 2: the sound and the stream loop, so streams are refilled from their data.
    seed(out, "sound_formats_fuzz", "wave-loops", withReader(1 | 4, wavBytes(plain)));
    seed(out, "sound_formats_fuzz", "stream-loops", withReader(2 | 4, wavBytes(chunks)));
    seed(out, "sound_formats_fuzz", "skipbuf",
         withReader(3, textBytes("; buffers\r\n[SkipBuffers]\r\nExtraBuffers = 12\r\n")));
}

// game_files_fuzz: the first byte's value modulo 5 picks the reader (0
// "quorvane.ini", 1 "kivsound", 2 lines, 3 a game path, 4 the screen and
// drive settings).
void gameFileSeeds(const fs::path& out) {
    auto withReader = [](uint8_t reader, const std::string& text) {
        Bytes input{reader};
        input.insert(input.end(), text.begin(), text.end());
        return input;
    };
    seed(out, "game_files_fuzz", "ini", withReader(0, "1\r\n1\r\n"));
    seed(out, "game_files_fuzz", "kivsound", withReader(1, "[soundOption]\r\noption = \"1\"\r\n"));
    seed(out, "game_files_fuzz", "lines", withReader(2, "first\r\n\tsecond\n\nthird"));
    seed(out, "game_files_fuzz", "path", withReader(3, ".\\RESOURCE\\..\\resource\\4.tga"));
    seed(out, "game_files_fuzz", "path-drive", withReader(3, "d:\\MOVIES\\12.AVI"));
    seed(out, "game_files_fuzz", "settings", withReader(4, "800x600\ndz\n/tmp/quorvane-drive-e"));
    seed(out, "game_files_fuzz", "volume", withReader(5, "[volume]\r\nsound=40\nmusic=100\nsound=7x\n"));
    seed(out, "game_files_fuzz", "numbers", withReader(6, "512\n 60 \n-3\n+12345"));
}

// gfx_formats_fuzz: the first byte picks the reader (0 picture, 1 animation
// set, 2 message text).
void gfxSeeds(const fs::path& out) {
    auto withReader = [](uint8_t reader, const Bytes& bytes) {
        Bytes input{reader};
        input.insert(input.end(), bytes.begin(), bytes.end());
        return input;
    };
    // gfx_formats_fuzz's play area is as small as res_archive_fuzz's.
    seed(out, "gfx_formats_fuzz", "picture", withReader(0, smallPicture()));
    AtsSpec direct;
    direct.animations = {{atsFrame16(2, 2, {1, 2, 3, 4}), atsFrame16(1, 1, {5})}, {}};
    seed(out, "gfx_formats_fuzz", "ats16", withReader(1, atsBytes(direct)));
    AtsSpec palette;
    palette.paletteMode = 2;
    palette.depth = 8;
    palette.palette = {0x000000, 0xFFFFFF, 0x00FF00};
    palette.animations = {{atsFrame8(2, 1, {1, 2}, 0, 1, 0)}};
    seed(out, "gfx_formats_fuzz", "ats8", withReader(1, atsBytes(palette)));
    seed(out, "gfx_formats_fuzz", "msg", withReader(2, msgBytes({"first", "", "third line"})));
}

// An AVI whose pictures are declared to have another bit count.
Bytes withBitCount(Bytes avi, uint16_t bits) {
    const uint8_t strf[] = {'s', 't', 'r', 'f'};
    auto at = std::search(avi.begin(), avi.end(), std::begin(strf), std::end(strf));
    // The chunk's tag and size, then biSize, biWidth, biHeight and biPlanes.
    const size_t bitCount = static_cast<size_t>(at - avi.begin()) + 8 + 14;
    if (at == avi.end() || bitCount + 2 > avi.size()) {
        std::fprintf(stderr, "fuzz_seeds: no picture format in the movie\n");
        std::exit(1);
    }
    avi[bitCount] = static_cast<uint8_t>(bits);
    avi[bitCount + 1] = static_cast<uint8_t>(bits >> 8);
    return avi;
}

// movie_fuzz: whole AVI files, kept tiny so mutations reach every part: an
// uncompressed one with sound and an index, and a Video-1 one with inter frames.
void movieSeeds(const fs::path& out) {
    ::mkdata::AviMovie raw = ::mkdata::aviSolidMovie(8, 8, 4, 15);
    raw.keyFrames = {true, false, true, false};
    raw.audioRate = 2000;
    raw.audio.assign(size_t(4) * 2000 / 15, 500);
    seed(out, "movie_fuzz", "raw-sound", ::mkdata::aviBuild(raw));
    TestMovie video1;
    video1.codec = platform::MovieCodec::MsVideo1;
    video1.width = 8;
    video1.height = 8;
    video1.frames = 6;
    video1.keyInterval = 3;
    seed(out, "movie_fuzz", "msvideo1", testMovieBytes(video1));
    // Widths that are no multiple of 8: the rows' last pixels are copied one by one.
    seed(out, "movie_fuzz", "raw-width13", ::mkdata::aviBuild(::mkdata::aviSolidMovie(13, 5, 3, 15)));
    video1.width = 12;
    seed(out, "movie_fuzz", "msvideo1-width12", testMovieBytes(video1));
    // 8-bit pictures: the decoder gives no 555 pixels, so they are converted.
    seed(out, "movie_fuzz", "raw-8bit", withBitCount(::mkdata::aviBuild(::mkdata::aviSolidMovie(8, 8, 3, 15)), 8));
    // The demo data's catalogue ('#' first): how long and how large movie 12 is.
    seed(out, "movie_fuzz", "catalogue", textBytes("#\r\n1271.avi 222 15\r\n12.AVI 40 15 13 10\r\n"));
    seed(out, "movie_fuzz", "catalogue-short", textBytes("# a movie not listed is short\n7.avi 3 1 416 96\n"));
}

// page_reader_fuzz: page resources (the first byte also picks the flags,
// visited pages and typewriter reading the page meets).
void pageSeeds(const fs::path& out) {
    seed(out, "page_reader_fuzz", "styles",
         pageBytes("<TITLE>12.ats</TITLE><H1>Head</H1>text <B>bold</B><I>it</I><BR>\r\n<HR><CENTER>c</CENTER>"));
    seed(out, "page_reader_fuzz", "links",
         pageBytes("\x03<A HREF=\"2005.htm\" COMMAND=\"Open\" FLAG=4>go</A><A HREF=\"7.swav\" NO_COLOR>s</A>\r\n"
                   "<A CHK=300 TRUE=\"Hsite\" FALSE=\"N\">x</A><A CHK=5 FALSE=\"6.wav\">y</A><a href=\"puzzkat.htm\">"));
    seed(out, "page_reader_fuzz", "objects",
         pageBytes("<IMG SRC=\"12.ats\" X=10 Y=20 SKIP LOOP><IMG SRC=\"40.wsv\" REPEAT><SCROLL WIDTH=10 SPEED=2>m</SCROLL>"
                   "<WAIT=3 PAGE=2006><MAIL=92810 SUB=\"s\" FLAG=2><VLINK=\"v\" SUB=\"t\" DELAY=5><FSET=3><FCLR=4>"
                   "<HELP=92801><REPORT=7><MARGIN=20>"));
    seed(out, "page_reader_fuzz", "form",
         pageBytes("\x04To: HQ\r\n<CHOICES=\"a*b*\"><IFCHOICES=\"c*\">Subject\n"));
    // The same pages as the game reads them (the first byte's top bit).
    seed(out, "page_reader_fuzz", "game-links",
         pageBytes("\x80<A HREF=\"2005.htm\" COMMAND=\"Open\" FLAG=4>go</A><A CHK=300 TRUE=\"Hsite\">x</A>"));
    seed(out, "page_reader_fuzz", "game-objects",
         pageBytes("\x80<B>b</B><WAIT=3 PAGE=2006><WAIT=0 PAGE=2007><MAIL=92810 SUB=\"s\" FLAG=2>"
                   "<VLINK=\"v\" SUB=\"t\" DELAY=5><FSET=3><FCLR=4><REPORT=7><CHOICES=\"a*b*\">"));
}

} // namespace

// A saved-game seed the reader refuses only ever tests the refusal: each must read.
void saveSeed(const fs::path& out, const std::string& name, const SgmSpec& spec) {
    const Bytes bytes = sgmBytes(spec);
    if (!parseSaveRecord(bytes.data(), bytes.size())) {
        std::fprintf(stderr, "fuzz_seeds: the save reader refuses the seed %s\n", name.c_str());
        std::exit(1);
    }
    seed(out, "save_record_fuzz", name, bytes);
}

// save_record_fuzz: saved games, a new game, one with every kind of mail in
// the inbox, items and the printed photo, one with every kind archived, and
// two in a region the map does not build.
void saveSeeds(const fs::path& out) {
    SgmSpec spec = sgmNewGame();
    saveSeed(out, "new_game", spec);
    spec.room = "Rm36600";
    spec.items = {2, 5, 31};
    SgmMail video{.subject = "It's all about access", .kind = 0, .created = 60, .flag = 177, .delay = 120,
                  .movie = "12000.avi", .attachmentPresent = 1};
    video.attachment = {"Verlow98341", 98341, 0};
    SgmMail text{.subject = "text", .kind = 1};
    text.page = 98002;
    SgmMail voice{.subject = "voice", .kind = 2};
    voice.sound = 999;
    voice.picture = 408;
    spec.inbox = {video, text, voice};
    spec.archive = {text};
    sgmSetFlag(spec, 205);
    spec.photoPresent = 1;
    spec.photo = {{1, 2, 701, 1, 0, 100, 100}, {40, 60, 703, 1, 5, 512, 512}};
    saveSeed(out, "mails_items_photo", spec);
    // The archive keeps each kind in its own layout too: a video mail with
    // its attachment and one without, and a voice mail.
    SgmMail plainVideo{.subject = "plain", .kind = 0, .created = 7, .movie = "356.avi"};
    spec = sgmNewGame();
    spec.room = "Rm35600";
    spec.archive = {video, voice, plainVideo, text};
    saveSeed(out, "archived_mails", spec);
    // Saves the game could not have written, which the restore refuses: one
    // of the map and one of the bullpen in region 0, where the map is never
    // built (the first is the shape of a find).
    for (const char* room : {"Rm1000", "Rm25000"}) {
        spec = sgmNewGame();
        spec.room = room;
        spec.mapRegion = 0;
        saveSeed(out, std::string(room) + "_in_region_0", spec);
    }
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    setupSeeds(out);
    archiveSeeds(out);
    soundSeeds(out);
    gameFileSeeds(out);
    gfxSeeds(out);
    movieSeeds(out);
    pageSeeds(out);
    saveSeeds(out);
    return 0;
}
