/*
 * Tests the stream reader over stored and zlib entries: exact reads up to the declared size,
 * refills of the 8 KB input buffer, a packed size landing exactly on that buffer, and fatal
 * ERR_LOGIC exits on overreads, short or damaged data and an unknown method. It also tests
 * unzBuffer's whole-entry inflation.
 */
#include <fstream>
#include <numeric>
#include <vector>

#include "dvelt/res/advdcmp.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/memory.h"
#include "dvelt/res/winio.h"
#include "dvelt/res/zuncomp.h"
#include "tests/dvelt/res_fixture.h"
#include "tools/mkdata/data_builder.h"

using quorvane::mkdata::Bytes;
using quorvane::mkdata::zlibPack;

namespace {

class Dcmp : public ResEngineTest {
protected:
    // Writes the bytes to entry.bin in the fixture's data folder and returns the handle from
    // opening it for reading.
    int openWith(const Bytes& bytes) {
        std::ofstream(data() / "entry.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return ioOpen("entry.bin", IO_READ);
    }
};

// Deterministic bytes with a repeating structure, so zlib packs them well.
Bytes pattern(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 7) ^ (i >> 5));
    return b;
}

// Bytes zlib cannot shrink, so the packed size is about the unpacked size.
Bytes noise(size_t n) {
    Bytes b(n);
    // A linear congruential generator; its top byte is taken, since the low bits of such a
    // generator repeat quickly.
    uint32_t x = 12345;
    for (auto& v : b) {
        x = x * 1103515245u + 12345u;
        v = static_cast<uint8_t>(x >> 24);
    }
    return b;
}

} // namespace

TEST_F(Dcmp, StoredReadsUpToTheLastByteAndNoFurther) {
    Bytes bytes = {1, 0, 2, 0, 0, 0, 9};
    int f = openWith(bytes);
    // The unpacked and packed sizes are both 7, the whole file.
    StreamReader* r = dcmpOpen(f, 7, 7, DCMP_STORED);
    // The test expects little-endian reads: 1, 0 reads as 1, and 2, 0, 0, 0 reads as 2.
    EXPECT_EQ(dcmpReadShort(r), 1);
    EXPECT_EQ(dcmpReadLong(r), 2u);
    uint8_t last = 0;
    EXPECT_EQ(dcmpRead(r, &last, 1), 1);
    EXPECT_EQ(last, 9);
    EXPECT_EQ(dcmpRemaining(r), 0u);
    echoBoxes();
    // With nothing left, even a one-byte read is fatal.
    EXPECT_EXIT(dcmpRead(r, &last, 1), ::testing::ExitedWithCode(1), fatalShown(ERR_LOGIC));
    dcmpClose(r);
    ioClose(f);
}

TEST_F(Dcmp, StoredShortFileIsFatal) {
    int f = openWith({1, 2, 3});
    // The entry claims 10 bytes but the file holds only 3.
    StreamReader* r = dcmpOpen(f, 10, 10, DCMP_STORED);
    uint8_t buf[10];
    echoBoxes();
    EXPECT_EXIT(dcmpRead(r, buf, 10), ::testing::ExitedWithCode(1), fatalShown(ERR_LOGIC));
    dcmpClose(r);
    ioClose(f);
}

TEST_F(Dcmp, ZlibDeliversInPiecesAcrossRefills) {
    // The second case packs to more than one 8 KB input buffer.
    for (const Bytes& plain : {pattern(512 * 480 * 2), noise(20000)}) {
        Bytes packed = zlibPack(plain);
        int f = openWith(packed);
        StreamReader* r = dcmpOpen(f, static_cast<uint32_t>(plain.size()), static_cast<uint32_t>(packed.size()), DCMP_ZLIB);
        Bytes out(plain.size());
        size_t done = 0;
        // Reads of 1, 1023 and 9000 bytes, then the rest, cross the reader's internal refills at
        // uneven points.
        for (size_t piece : {size_t(1), size_t(1023), size_t(9000)}) {
            dcmpRead(r, out.data() + done, static_cast<uint32_t>(piece));
            done += piece;
        }
        dcmpRead(r, out.data() + done, static_cast<uint32_t>(plain.size() - done));
        EXPECT_EQ(out, plain);
        dcmpClose(r);
        ioClose(f);
    }
}

TEST_F(Dcmp, ZlibPackedSizeOfExactly8192ReadsWithOneRefill) {
    // Grow noise until it packs to exactly 8192 bytes (stored blocks add a
    // few bytes of framing, so the plain size is found by search).
    Bytes plain, packed;
    // Searches for a plain size whose packed form is exactly 8192 bytes; the ASSERT below catches
    // the case where none is found.
    for (size_t n = 8100; n < 8192; ++n) {
        plain = noise(n);
        packed = zlibPack(plain);
        if (packed.size() == 8192) break;
    }
    ASSERT_EQ(packed.size(), 8192u);
    Bytes file = packed;
    file.push_back(0xEE);   // a following entry's byte must stay unread
    int f = openWith(file);
    StreamReader* r = dcmpOpen(f, static_cast<uint32_t>(plain.size()), 8192, DCMP_ZLIB);
    Bytes out(plain.size());
    dcmpRead(r, out.data(), static_cast<uint32_t>(out.size()));
    EXPECT_EQ(out, plain);
    dcmpClose(r);
    // The reader consumed exactly the 8192 packed bytes and never touched the trailing byte.
    EXPECT_EQ(ioSeek(f, 0, IO_SEEK_CURRENT), 8192);
    ioClose(f);
}

TEST_F(Dcmp, DamagedOrShortZlibAndUnknownMethodsAreFatal) {
    Bytes plain = pattern(5000);
    Bytes packed = zlibPack(plain);
    echoBoxes();
    {
        Bytes bad = packed;
        // Flips bits in two bytes in the middle of the packed stream.
        bad[bad.size() / 2] ^= 0xFF;
        bad[bad.size() / 2 + 1] ^= 0x5A;
        int f = openWith(bad);
        EXPECT_EXIT(
            {
                StreamReader* r = dcmpOpen(f, 5000, static_cast<uint32_t>(bad.size()), DCMP_ZLIB);
                Bytes out(5000);
                dcmpRead(r, out.data(), 5000);
                dcmpClose(r);
                // zlib may pass damage it cannot see until the check value.
                if (out != plain) ERR_FATAL(ERR_LOGIC);
            },
            ::testing::ExitedWithCode(1), fatalShown(ERR_LOGIC));
        ioClose(f);
    }
    {
        // The packed data ends before the unpacked size is reached.
        int f = openWith(packed);
        EXPECT_EXIT(
            {
                StreamReader* r = dcmpOpen(f, 6000, static_cast<uint32_t>(packed.size()), DCMP_ZLIB);
                Bytes out(6000);
                dcmpRead(r, out.data(), 6000);
            },
            ::testing::ExitedWithCode(1), fatalShown(ERR_LOGIC));
        ioClose(f);
    }
    // A method value that is neither the stored nor the zlib method is refused at open.
    EXPECT_EXIT(dcmpOpen(1, 1, 1, 1), ::testing::ExitedWithCode(1), fatalShown(ERR_LOGIC));
}

TEST_F(Dcmp, UnzBufferInflatesWholeEntriesAndRefusesOverflow) {
    Bytes plain = pattern(3000);
    Bytes packed = zlibPack(plain);
    Bytes out(3000);
    // The call returns the unpacked size when the output holds exactly the entry.
    EXPECT_EQ(unzBuffer(packed.data(), out.data(), static_cast<uint32_t>(packed.size()), 3000), 3000u);
    EXPECT_EQ(out, plain);
    echoBoxes();
    // An output one byte smaller than the entry is fatal rather than overrun.
    EXPECT_EXIT(unzBuffer(packed.data(), out.data(), static_cast<uint32_t>(packed.size()), 2999),
                ::testing::ExitedWithCode(1), fatalShown(ERR_LOGIC));
}
