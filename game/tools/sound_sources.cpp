/*
 * Holds the fixed tables for every recording and turns them into the screen's key and
 * identification answers. Each recording pairs a movie with its sources (entry 0 is the recording
 * itself) and with one list of key groups for each source after entry 0, which holds in every
 * entry of the table. soundRecording hands out a table entry, soundWriteKey flattens its groups
 * into the 400-int layout with -1 terminators, and soundIdentify reads that flat key back, so the
 * two must agree on the layout. Every span points at a constexpr array, so it stays valid for the
 * whole program.
 */
#include "game/tools/sound_sources.h"

#include <algorithm>
#include <array>

namespace {

using G = SoundKeyGroup;
using Key = std::span<const SoundKeyGroup>;

// For example, k(12, 15) yields {12, 15, 15, 18}: a selection starting in 12..15 and ending in
// 15..18.
constexpr G k(int32_t s, int32_t e) { return keySpan(s, e); }

// ---------------------------------------------------------------- sources

constexpr SoundSourceInfo src0[] = {
    {"Source", 97835, 0, 589},
    {"Rezoza, Vavezi M.", 99020, 601, 1039},
    {"Birdsong", 99403, 1051, 1529},
    {"10 Ton church bell", 97830, 1546, 1724},
    {"1L176 Passenger Aircraft", 97831, 1741, 2079},
    {"Uzbeki Mtn. Sparrow", 97832, 2341, 2914},
    {"#34 Electric Tram, Dzerzinsky Ltd.", 97833, 2101, 2329},
};
// Entry 0 has page 0 in every table except src0.
constexpr SoundSourceInfo src1[] = {
    {"Source", 0, 0, 794},
    {"Ruzez, Dr. Ruzuva M.", 99902, 2446, 3243},
    {"Zadaduvar, Ying", 99406, 3271, 4064},
    {"#45125 Rotor, Rostov Mfg.", 97809, 4081, 4584},
};
constexpr SoundSourceInfo src2[] = {
    {"Source", 0, 0, 404},
    {"Ruzez, Dr. Ruzuva M.", 99902, 841, 1241},
    {"Male 35-45 yrs.", 97810, 2101, 2502},
};
constexpr SoundSourceInfo src3[] = {
    {"Source", 0, 0, 374},
    {"Zadaduvar, Ying", 99406, 406, 744},
    {"Ruzez, Dr. Ruzuva M.", 99902, 811, 1184},
};
constexpr SoundSourceInfo src4[] = {
    {"Source", 0, 0, 434},
    {"Ruzez, Dr. Ruzuva M.", 99902, 886, 1316},
    {"Male 25-35 yrs.", 97813, 451, 859},
};
constexpr SoundSourceInfo src5[] = {
    {"Source", 0, 0, 321},
    {"Vovezi, Lt. Warren T.", 99903, 676, 999},
    {"Female 20-30 yrs.", 97801, 346, 639},
};
constexpr SoundSourceInfo src6[] = {
    {"Source", 0, 0, 496},
    {"Vovezi, Lt. Warren T.", 99903, 2086, 2582},
    {"Male 35-45 yrs.", 97802, 2611, 3064},
};
constexpr SoundSourceInfo src7[] = {
    {"Source", 0, 0, 599},
    {"Vovezi, Lt. Warren T.", 99903, 2431, 3027},
    {"Male 35-45 yrs.", 97803, 3046, 3594},
    {"#34124CTG Jet engine, Wheaton Aviation", 97804, 1831, 2349},
};
constexpr SoundSourceInfo src8[] = {
    {"Source", 0, 0, 356},
    {"Vovezi, Lt. Warren T.", 99903, 736, 1091},
    {"Male 35-45 yrs.", 97806, 376, 694},
};
constexpr SoundSourceInfo src9[] = {
    {"Source", 0, 0, 515},
    {"Voveraru, Dr. Kate", 99905, 1066, 1581},
    {"Male 35-45 yrs.", 97814, 541, 1044},
};
constexpr SoundSourceInfo src10[] = {
    {"Source", 0, 0, 210},
    {"Voveraru, Dr. Kate", 99905, 706, 915},
    {"Female 35-45 yrs.", 97815, 946, 1149},
    {"#3129FSW Fire Alarm, Securetech Systems", 97816, 1171, 1374},
};
constexpr SoundSourceInfo src11[] = {
    {"Source", 0, 0, 342},
    {"Female 20-30 yrs.", 97817, 361, 699},
    {"Dido, Dr. Lee Tae", 99907, 721, 1062},
};
constexpr SoundSourceInfo src12[] = {
    {"Source", 0, 0, 379},
    {"Dido, Dr. Lee Tae", 99907, 796, 1174},
    {"Male 20-30 yrs.", 97818, 406, 779},
};
// Here the single source's frames coincide with the recording's own 0..42.
constexpr SoundSourceInfo src13[] = {{"Source", 0, 0, 42}, {"Ruzez, Dr. Ruzuva M.", 99902, 0, 42}};
constexpr SoundSourceInfo src14[] = {{"Source", 0, 0, 42}, {"Ruzez, Dr. Ruzuva M.", 99902, 0, 42}};
// Entry 2 has page 0, so adding it gives a row without a folder button.
constexpr SoundSourceInfo src15[] = {
    {"Source", 0, 0, 44},
    {"Ruzez, Dr. Ruzuva M.", 99902, 481, 519},
    {"Unknown Distortion", 0, 301, 349},
    {"Plastic Button Depression", 97820, 241, 284},
};
constexpr SoundSourceInfo src16[] = {{"Source", 0, 0, 44}, {"Vovezi, Lt. Warren T.", 99903, 0, 44}};
constexpr SoundSourceInfo src17[] = {
    {"Source", 0, 0, 41},
    {"Male 25-35 yrs.", 97819, 61, 104},
    {"Vovezi, Lt. Warren T.", 99903, 121, 164},
};
constexpr SoundSourceInfo src18[] = {{"Source", 0, 0, 38}, {"Voveraru, Dr. Kate", 99905, 1, 39}};
constexpr SoundSourceInfo src19[] = {{"Source", 0, 0, 33}, {"Voveraru, Dr. Kate", 99905, 1, 34}};
constexpr SoundSourceInfo src20[] = {{"Source", 0, 0, 49}, {"Dido, Dr. Lee Tae", 99907, 0, 49}};
constexpr SoundSourceInfo src21[] = {{"Source", 0, 0, 34}, {"Dido, Dr. Lee Tae", 99907, 0, 34}};

// ---------------------------------------------------------------- keys

constexpr G key0s1[] = {k(12, 15), k(23, 29), k(38, 62), k(74, 81), k(136, 155), k(243, 259), k(268, 283), k(414, 433)};
constexpr G key0s2[] = {k(93, 109), k(119, 134), k(169, 191), k(198, 234), k(294, 328), k(336, 370),
                        k(379, 403), k(435, 440), k(457, 483), k(501, 541), k(561, 572)};
constexpr G key0s3[] = {k(8, 187)};
constexpr G key0s4[] = {k(8, 580)};
constexpr G key0s5[] = {k(8, 344)};
constexpr G key0s6[] = {k(161, 401)};
// key0 holds 6 lists for src0's sources 1..6. Flattened, it takes 4 * (9 + 12 + 2 + 2 + 2 + 2) =
// 116 of the 400 ints, since each list also counts its terminator group.
constexpr Key key0[] = {key0s1, key0s2, key0s3, key0s4, key0s5, key0s6};

constexpr G key1s1[] = {k(7, 16), k(78, 96), {173, 190, 176, 199}, k(201, 230), k(285, 291), k(348, 368),
                        k(422, 472), k(579, 608), k(626, 708), k(734, 756)};
constexpr G key1s2[] = {k(21, 64), k(129, 170), k(192, 199), k(234, 240), k(250, 282), k(295, 328),
                        k(372, 419), k(475, 542), k(612, 623), k(711, 731), k(759, 777)};
constexpr G key1s3[] = {k(252, 423)};
constexpr Key key1[] = {key1s1, key1s2, key1s3};

constexpr G key2s1[] = {k(3, 13), k(54, 73), k(136, 156), k(197, 209), k(245, 253), {319, 332, 322, 338}, k(369, 376)};
constexpr G key2s2[] = {k(18, 43), k(77, 88), k(98, 104), k(114, 135), k(159, 166), k(174, 196),
                        k(227, 243), k(256, 260), k(269, 317), k(335, 339), k(348, 362), k(379, 386)};
constexpr Key key2[] = {key2s1, key2s2};

constexpr G key3s1[] = {k(18, 21), k(106, 109), k(118, 130), k(186, 203), k(299, 334)};
constexpr G key3s2[] = {{4, 13, 7, 17}, k(30, 103), k(136, 183), k(207, 295), k(348, 354)};
constexpr Key key3[] = {key3s1, key3s2};

constexpr G key4s1[] = {k(6, 15), k(37, 51), k(97, 118), k(126, 158), k(186, 212), k(218, 243),
                        k(252, 277), k(325, 336), k(346, 365), k(411, 423)};
constexpr G key4s2[] = {k(23, 27), k(58, 67), k(74, 95), k(166, 168), k(173, 184), k(282, 292),
                        k(299, 323), k(371, 390), k(397, 406)};
constexpr Key key4[] = {key4s1, key4s2};

constexpr G key5s1[] = {k(2, 12), k(52, 71), k(108, 122), k(151, 174), k(189, 201), k(223, 275), k(293, 303)};
constexpr G key5s2[] = {k(13, 44), k(73, 98), k(127, 149), k(203, 215), k(277, 286)};
constexpr Key key5[] = {key5s1, key5s2};

constexpr G key6s1[] = {k(8, 11), k(17, 19), k(40, 50), k(64, 73), k(173, 179), k(258, 285), k(391, 406), k(455, 482)};
constexpr G key6s2[] = {k(27, 31), k(82, 109), k(188, 206), k(212, 225), k(233, 256), k(301, 333),
                        k(342, 369), k(409, 415), k(422, 448)};
constexpr Key key6[] = {key6s1, key6s2};

constexpr G key7s1[] = {k(14, 17), k(58, 63), {73, 84, 77, 87}, k(191, 195), k(220, 237), k(283, 302),
                        {309, 312, 309, 312}, k(331, 340), k(429, 446), k(520, 525), k(554, 579)};
constexpr G key7s2[] = {k(26, 56), k(89, 111), k(123, 144), k(169, 180), k(210, 216), k(241, 243), k(254, 262),
                        k(274, 277), k(352, 363), k(382, 394), k(415, 421), k(454, 474), k(495, 511), k(538, 548)};
constexpr G key7s3[] = {k(58, 207), k(556, 596)};
constexpr Key key7[] = {key7s1, key7s2, key7s3};

constexpr G key8s1[] = {k(20, 25), k(50, 90), k(184, 187), k(196, 217), k(260, 284), k(304, 309), k(318, 321), k(332, 342)};
constexpr G key8s2[] = {k(27, 39), k(94, 147), k(155, 180), k(242, 247), k(287, 297)};
constexpr Key key8[] = {key8s1, key8s2};

constexpr G key9s1[] = {k(5, 11), k(69, 110), k(173, 196), k(245, 253), k(311, 323), k(434, 440), k(465, 481), k(498, 508)};
constexpr G key9s2[] = {k(21, 36), k(48, 63), k(119, 124), k(133, 171), k(206, 243), k(268, 310),
                        k(339, 375), k(381, 411), {417, 433, 420, 435}, k(452, 456), k(492, 496)};
constexpr Key key9[] = {key9s1, key9s2};

constexpr G key10s1[] = {k(5, 11), k(41, 59), k(146, 151), k(155, 161), k(180, 196)};
constexpr G key10s2[] = {k(13, 39), k(61, 80), k(87, 100), k(105, 136), k(167, 175), k(198, 201)};
constexpr G key10s3[] = {k(156, 203)};
constexpr Key key10[] = {key10s1, key10s2, key10s3};

constexpr G key11s1[] = {k(19, 28), k(43, 47), k(50, 86), k(113, 152), k(202, 245), k(252, 323)};
constexpr G key11s2[] = {k(7, 17), k(38, 41), k(104, 111), k(174, 201), k(323, 335)};
constexpr Key key11[] = {key11s1, key11s2};

constexpr G key12s1[] = {k(6, 13), k(50, 110), k(174, 215), k(250, 254), k(264, 284), k(335, 349), k(357, 359)};
constexpr G key12s2[] = {{15, 19, 15, 19}, k(21, 28), k(112, 131), k(145, 163), k(217, 230), k(286, 305),
                         {313, 321, 317, 324}};
constexpr Key key12[] = {key12s1, key12s2};

// The selection must start in 0..42 and end in 1..43, an end window two frames lower than the
// 3..45 of keySpan(0, 42).
constexpr G key13s1[] = {{0, 42, 1, 43}};
constexpr Key key13[] = {key13s1};
constexpr G key14s1[] = {{0, 41, 1, 42}};
constexpr Key key14[] = {key14s1};

constexpr G key15s1[] = {k(4, 35)};
constexpr G key15s2[] = {k(0, 39)};
constexpr G key15s3[] = {{0, 2, 0, 2}, {38, 42, 38, 42}};
constexpr Key key15[] = {key15s1, key15s2, key15s3};

constexpr G key16s1[] = {{0, 43, 1, 44}};
constexpr Key key16[] = {key16s1};

constexpr G key17s1[] = {k(0, 21)};
constexpr G key17s2[] = {k(2, 12), k(21, 38)};
constexpr Key key17[] = {key17s1, key17s2};

constexpr G key18s1[] = {{0, 38, 1, 39}};
constexpr Key key18[] = {key18s1};
constexpr G key19s1[] = {{0, 33, 1, 34}};
constexpr Key key19[] = {key19s1};
constexpr G key20s1[] = {{0, 48, 1, 49}};
constexpr Key key20[] = {key20s1};
constexpr G key21s1[] = {{0, 33, 1, 34}};
constexpr Key key21[] = {key21s1};

// ---------------------------------------------------------------- recordings

constexpr std::array<SoundRecordingInfo, SOUND_RECORDING_COUNT> recordings = {{
    {"PUZZSNDBIRD", "650.avi", src0, key0},
    {"PUZZSNDC8", "99926.avi", src1, key1},
    {"PUZZSNDC13", "99927.avi", src2, key2},
    {"PUZZSNDC21", "99928.avi", src3, key3},
    {"PUZZSNDC26", "99929.avi", src4, key4},
    {"PUZZSNDB6", "99930.avi", src5, key5},
    {"PUZZSNDB14", "99931.avi", src6, key6},
    {"PUZZSNDB14B", "999311.avi", src7, key7},
    {"PUZZSNDB20", "99932.avi", src8, key8},
    {"PUZZSNDM14", "99933.avi", src9, key9},
    {"PUZZSNDM28", "99934.avi", src10, key10},
    {"PUZZSNDS19", "99936.avi", src11, key11},
    {"PUZZSNDS22", "99935.avi", src12, key12},
    {"PUZZVRC5", "99937.avi", src13, key13},
    {"PUZZVRC9", "99938.avi", src14, key14},
    {"PUZZVRC23", "99939.avi", src15, key15},
    {"PUZZVRB9", "99940.avi", src16, key16},
    {"PUZZVRB15", "99941.avi", src17, key17},
    {"PUZZVRM5", "99942.avi", src18, key18},
    {"PUZZVRM9", "99943.avi", src19, key19},
    {"PUZZVRS9", "99945.avi", src20, key20},
    {"PUZZVRS29", "99944.avi", src21, key21},
}};

// Tests the four ints at g for the terminator group that soundWriteKey leaves after each list.
bool endOfList(const int32_t* g) { return g[0] == -1 && g[1] == -1 && g[2] == -1 && g[3] == -1; }

} // namespace

// Index n of the table is recording n; the returned pointer refers to static storage.
const SoundRecordingInfo* soundRecording(int recording) {
    if (recording < 0 || recording >= SOUND_RECORDING_COUNT) return nullptr;
    return &recordings[static_cast<size_t>(recording)];
}

bool soundWriteKey(const SoundRecordingInfo& recording, int32_t (&key)[SOUND_KEY_WORDS]) {
    // Filling with -1 first puts every terminator and the whole tail in place, so the loop only
    // writes groups.
    std::fill(std::begin(key), std::end(key), -1);
    // Source slots 1..7 allow at most seven lists; eight or more are refused with the key still
    // all -1.
    if (recording.keys.size() >= SOUND_SOURCE_SLOTS) return false;
    size_t at = 0;
    for (Key groups : recording.keys) {
        // Checks room for the list's groups plus its terminator before writing any of them. The
        // key is reset to all -1 because earlier lists were already copied.
        if (at + 4 * (groups.size() + 1) > SOUND_KEY_WORDS) {
            std::fill(std::begin(key), std::end(key), -1);
            return false;
        }
        for (const SoundKeyGroup& g : groups) {
            key[at++] = g.startMin;
            key[at++] = g.startMax;
            key[at++] = g.endMin;
            key[at++] = g.endMax;
        }
        at += 4;   // the list's end: four -1, already there
    }
    return true;
}

SoundIdentification soundIdentify(const int32_t (&key)[SOUND_KEY_WORDS], int recording,
                                  int32_t markStart, int32_t markEnd,
                                  const bool (&listed)[SOUND_SOURCE_SLOTS]) {
    SoundIdentification result;
    // A difference of 1 or less fails: 10..11 is refused and 10..12 is tested. For recording 15
    // this test is skipped.
    if (markEnd - markStart <= 1 && recording != SOUND_LOOSE_RECORDING) return result;
    int alreadyListed = 0;
    size_t at = 0;
    // Source numbers run 1..7 in step with the order of the lists, so the list at index i - 1
    // belongs to source i.
    for (int source = 1; source < SOUND_SOURCE_SLOTS; ++source) {
        // Each source's list runs to its four -1; the key's tail is all -1,
        // so sources past the last list read as empty.
        for (; at + 4 <= SOUND_KEY_WORDS && !endOfList(&key[at]); at += 4) {
            const int32_t* g = &key[at];
            // Both ends must fall in their windows. In recording 0, a mark of 20..150 misses every
            // group of sources 1 and 2, but it fits {8, 187, 11, 190} and so matches source 3.
            if (markStart < g[0] || markStart > g[1] || markEnd < g[2] || markEnd > g[3]) continue;
            // The first matching group of an unlisted source wins at once, with sources scanned in
            // number order.
            if (!listed[source]) {
                result.match = SoundMatch::NewSource;
                result.source = source;
                return result;
            }
            // A match for a listed source is only remembered; the scan keeps looking for an
            // unlisted one, and a later listed match overwrites this one.
            alreadyListed = source;
        }
        // Steps over the terminator so that at points at the next source's list.
        at += 4;
    }
    // With no unlisted match, any listed match gives AlreadyListed; otherwise the result stays
    // None with source 0.
    if (alreadyListed) {
        result.match = SoundMatch::AlreadyListed;
        result.source = alreadyListed;
    }
    return result;
}
