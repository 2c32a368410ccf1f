#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/demo_data.h"
#include "tools/mkdata/data_builder.h"

using namespace quorvane::mkdata;
namespace fs = std::filesystem;

// The archive and map layouts byte for byte: disc byte, then per entry the
// packed size, unpacked size and bytes; map records of key, offset, method, disc.
TEST(DataBuilder, ArchiveAndMapLayouts) {
    DataBuilder b;
    b.addText(TYPE_PIC, 7, "abc");
    b.addText(TYPE_TEXT, 0x010203, "zz", 1);
    b.addText(TYPE_HTM, 2, "de");
    EXPECT_EQ(b.archiveBytes(0), Bytes({0, 3, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 2, 0, 0, 0, 2, 0, 0, 0, 'd', 'e'}));
    EXPECT_EQ(b.archiveBytes(1), Bytes({1, 2, 0, 0, 0, 2, 0, 0, 0, 'z', 'z'}));
    EXPECT_EQ(b.mapBytes(), Bytes({3, 0, 0, 0,
                                   7, 0, 0, 4, 1, 0, 0, 0, 0, 0,
                                   3, 2, 1, 6, 1, 0, 0, 0, 0, 1,
                                   2, 0, 0, 8, 12, 0, 0, 0, 0, 0}));
    b.addStreamed("5.AVI", {'m'}, 1);
    EXPECT_EQ(b.iniText(), "[RESOURCE_DRIVE]\r\nDRIVE=.\r\n[CD1]\r\nDISC1.ARC\r\n[CD2]\r\nDISC2.ARC\r\n5.AVI\r\n");
}

TEST(DataBuilder, ZlibEntriesCarryBothSizes) {
    DataBuilder b;
    Bytes plain(1000, 'x');
    b.add(TYPE_SOUND, 1, plain, 0, Packing::Zlib);
    Bytes archive = b.archiveBytes(0);
    Bytes packed = zlibPack(plain);
    ASSERT_EQ(archive.size(), 9 + packed.size());
    EXPECT_EQ(archive[1] | (archive[2] << 8), static_cast<int>(packed.size()));
    EXPECT_EQ(archive[5] | (archive[6] << 8), 1000);
    EXPECT_EQ(Bytes(archive.begin() + 9, archive.end()), packed);
}

// The demo the tests share (the run's, or the process's own when run alone)
// is the builder's command's output: that folder is checked rather than a
// second one written.
TEST(DataBuilder, DemoWritesAnInstalledFolder) {
    const fs::path dir = DemoDataFolder::shared();
    EXPECT_TRUE(fs::exists(dir / "resource.map"));
    EXPECT_TRUE(fs::exists(dir / "resource.ini"));
    EXPECT_TRUE(fs::exists(dir / "DISC1.ARC"));
}
