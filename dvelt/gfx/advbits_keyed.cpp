// The keyed copy picks the widest vector unit the processor has, once: with
// AVX-512 a masked store writes exactly the opaque pixels of 32 at a time
// (the row's end included; rows of 32 or fewer as two masked halves of 16),
// with AVX2 or SSE2 a compare-and-blend handles 16 or 8 (on AVX2 two rows at
// a time). Every path puts down the same pixels as
// the plain loop
//     if (s[i] != key) d[i] = s[i];
// A row's last partial vector is redone over the end of the row: a keyed
// copy done twice gives what it gave once, so the overlap is harmless.
//
// A picture blitted again unchanged gets a table of its opaque runs, their
// pixels packed one after another in it, as a run-length blit keeps them:
// from then on each run is copied whole from the table, the transparent
// pixels are never read, nor is the destination (which is what the keyed
// compare-and-blend has to read on AVX2 and SSE2, lacking a masked store
// of 16-bit lanes). Pictures whose runs are too many and too short for
// that to pay (noise) keep the whole-row copy.
#include "dvelt/gfx/advbits_keyed.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "dvelt/res/bitmap.h"
#include "dvelt/shell/memory.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QUORVANE_X86 1
#endif

namespace {

using KeyRows = BitsKeyRowsFn;
using RunRows = void (*)(uint16_t*, size_t, const BitmapSpans*, int, int, int, int);

// The run table's parts, after its header: rows + 1 indexes of each row's
// first run, rows + 1 offsets of each row's first packed pixel, the runs
// (row, first column, column after the last), then the packed pixels.
struct KeyRun {
    uint16_t row, first, end;
};
const uint32_t* runStarts(const BitmapSpans* t) { return reinterpret_cast<const uint32_t*>(t + 1); }
const uint32_t* pixelStarts(const BitmapSpans* t) { return runStarts(t) + t->rows + 1; }
const KeyRun* keyRuns(const BitmapSpans* t) { return reinterpret_cast<const KeyRun*>(pixelStarts(t) + t->rows + 1); }
const uint16_t* packedPixels(const BitmapSpans* t) {
    return reinterpret_cast<const uint16_t*>(keyRuns(t) + runStarts(t)[t->rows]);
}

// Branch-free, so scattered transparent pixels cost no mispredictions.
inline void keyScalar(uint16_t* d, const uint16_t* s, int n, uint16_t key) {
    for (int i = 0; i < n; ++i) {
        const uint16_t v = s[i];
        const auto skip = static_cast<uint16_t>(-static_cast<int>(v == key));
        d[i] = static_cast<uint16_t>((d[i] & skip) | (v & ~skip));
    }
}

void keyRowsPlain(uint16_t* d, size_t dPitch, const uint16_t* s, size_t sPitch, int n, int rows, uint16_t key) {
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) keyScalar(d, s, n, key);
}

// The runs of rows [sy0, sy0 + rows) within columns [sx0, sx0 + n), each
// handed to copy(destination, packed source, count); `d` is where column sx0
// of row sy0 goes. One flat loop over the runs, whatever row each is in: a
// row's count of runs changes from row to row, and a loop per row would end
// at a step the branch predictor cannot know. A blit of whole rows (the
// usual one) skips the clamping; a cut one clamps every run without a
// branch, and branches only to pass over a run wholly outside. Expanded once
// per unit, so each unit's copy is inlined with its own instructions.
//
// The loop is bound by its instructions, not by memory, so every one per run
// counts: a run's destination is one multiply and add from where the
// picture's row 0, column 0 would go, where from `d` the row and the column
// would each need sy0 and sx0 taken off first. That corner lies outside the
// destination when the picture is cut, so it is kept as a number.
#define QUORVANE_RUN_ROWS(copy)                                                                   \
    const KeyRun* r = keyRuns(t) + runStarts(t)[sy0];                                           \
    const KeyRun* const end = keyRuns(t) + runStarts(t)[sy0 + rows];                            \
    const uint16_t* px = packedPixels(t) + pixelStarts(t)[sy0];                                 \
    const auto pitch = static_cast<ptrdiff_t>(dPitch);                                          \
    const auto cornerOffset = static_cast<uintptr_t>(sy0 * pitch + sx0);                        \
    const uintptr_t corner = reinterpret_cast<uintptr_t>(d) - sizeof(uint16_t) * cornerOffset;  \
    auto at = [corner, pitch](ptrdiff_t row, ptrdiff_t column) {                                \
        const auto offset = static_cast<uintptr_t>(row * pitch + column);                       \
        return reinterpret_cast<uint16_t*>(corner + sizeof(uint16_t) * offset);                 \
    };                                                                                          \
    if (sx0 == 0 && n == t->width) {                                                            \
        for (; r < end; ++r) {                                                                  \
            const int count = r->end - r->first;                                                \
            copy(at(r->row, r->first), px, count);                                              \
            px += count;                                                                        \
        }                                                                                       \
    } else {                                                                                    \
        const ptrdiff_t left = sx0, right = sx0 + n;                                            \
        for (; r < end; ++r) {                                                                  \
            const ptrdiff_t first = r->first, last = r->end;                                    \
            const ptrdiff_t a = std::max(first, left), b = std::min(last, right);               \
            if (a < b) copy(at(r->row, a), px + (a - first), static_cast<int>(b - a));          \
            px += last - first;                                                                 \
        }                                                                                       \
    }

void runRowsPlain(uint16_t* d, size_t dPitch, const BitmapSpans* t, int sy0, int sx0, int n, int rows) {
    auto copy = [](uint16_t* to, const uint16_t* from, int count) {
        std::memcpy(to, from, sizeof(uint16_t) * static_cast<size_t>(count));
    };
    QUORVANE_RUN_ROWS(copy)
}
#if defined(QUORVANE_X86)

// Every vector is blended and stored whether it holds transparent pixels or
// not: sprites switch between opaque and transparent stretches every few
// pixels, and a branch on the mask costs more in mispredictions than the
// store it saves.
//
// A row's last vector overlaps the one before it. Its destination pixels are
// read before the row's first store: read after, the load would wait for the
// overlapping store to reach the cache (a failed store forwarding costs more
// than the whole vector). The pixels both vectors cover get the same value
// either way, the source's where it is opaque and the old destination's where
// it is not.
inline __m128i blend8(__m128i v, __m128i old, __m128i k) {
    const __m128i m = _mm_cmpeq_epi16(v, k);
    return _mm_or_si128(_mm_and_si128(m, old), _mm_andnot_si128(m, v));
}

inline __m128i load8(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store8(uint16_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// A row of 8 to 16 pixels: two vectors that may overlap.
inline void keyRow8To16(uint16_t* d, const uint16_t* s, int n, __m128i k) {
    const __m128i headOld = load8(d), tailOld = load8(d + n - 8);
    store8(d, blend8(load8(s), headOld, k));
    store8(d + n - 8, blend8(load8(s + n - 8), tailOld, k));
}

void keyRowsSse2(uint16_t* d, size_t dPitch, const uint16_t* s, size_t sPitch, int n, int rows, uint16_t key) {
    const __m128i k = _mm_set1_epi16(static_cast<short>(key));
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {
        if (n < 8) {
            keyScalar(d, s, n, key);
            continue;
        }
        const __m128i tailOld = load8(d + n - 8);
        int i = 0;
        for (; i + 8 <= n; i += 8) store8(d + i, blend8(load8(s + i), load8(d + i), k));
        if (i < n) store8(d + n - 8, blend8(load8(s + n - 8), tailOld, k));
    }
}

__attribute__((target("avx2"))) inline __m256i load16(const uint16_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"))) inline __m256i blend16(__m256i v, __m256i old, __m256i k) {
    return _mm256_blendv_epi8(v, old, _mm256_cmpeq_epi16(v, k));
}

__attribute__((target("avx2"))) inline void store16(uint16_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

__attribute__((target("avx2"))) inline __m128i blend8Avx(__m128i v, __m128i old, __m128i k) {
    return _mm_blendv_epi8(v, old, _mm_cmpeq_epi16(v, k));
}

// How a row's pixels after its last whole vector of 16 are done: none
// left, 8 or fewer (a half vector ending at the row's end), or more (a
// whole vector ending there, over pixels already done). A whole vector for
// a few pixels would reach further back, and more often across a cache
// line, where a store costs as much as two.
enum RowEnd { ROW_END_NONE, ROW_END_HALF, ROW_END_WHOLE };

// Two rows of more than 16 pixels side by side: each step's loads of both
// rows go ahead of its stores, so the two rows' work overlaps in the
// pipeline.
template <RowEnd End>
__attribute__((target("avx2"), always_inline)) inline void keyTwoRows16(uint16_t* d0, uint16_t* d1,
                                                                        const uint16_t* s0, const uint16_t* s1,
                                                                        int n, __m256i k, __m128i k8) {
    __m256i tail0{}, tail1{};
    __m128i half0{}, half1{};
    if constexpr (End == ROW_END_WHOLE) {
        tail0 = load16(d0 + n - 16);
        tail1 = load16(d1 + n - 16);
    } else if constexpr (End == ROW_END_HALF) {
        half0 = load8(d0 + n - 8);
        half1 = load8(d1 + n - 8);
    }
    for (int i = 0; i + 16 <= n; i += 16) {
        const __m256i v0 = load16(s0 + i), v1 = load16(s1 + i);
        const __m256i old0 = load16(d0 + i), old1 = load16(d1 + i);
        store16(d0 + i, blend16(v0, old0, k));
        store16(d1 + i, blend16(v1, old1, k));
    }
    if constexpr (End == ROW_END_WHOLE) {
        store16(d0 + n - 16, blend16(load16(s0 + n - 16), tail0, k));
        store16(d1 + n - 16, blend16(load16(s1 + n - 16), tail1, k));
    } else if constexpr (End == ROW_END_HALF) {
        store8(d0 + n - 8, blend8Avx(load8(s0 + n - 8), half0, k8));
        store8(d1 + n - 8, blend8Avx(load8(s1 + n - 8), half1, k8));
    }
}

// The rows of more than 32 pixels, two at a time.
template <RowEnd End>
__attribute__((target("avx2"), always_inline)) inline void keyRowsWide(uint16_t* d, size_t dPitch,
                                                                       const uint16_t* s, size_t sPitch, int n,
                                                                       int rows, __m256i k, __m128i k8) {
    int y = 0;
    for (; y + 2 <= rows; y += 2, d += 2 * dPitch, s += 2 * sPitch)
        keyTwoRows16<End>(d, d + dPitch, s, s + sPitch, n, k, k8);
    // An odd last row goes with itself: the same pixels written twice over.
    if (y < rows) keyTwoRows16<End>(d, d, s, s, n, k, k8);
}

// Two rows of 17 to 32 pixels: a head and a tail vector each (the tail a
// half vector for 24 or fewer), every load ahead of every store. Small
// sprites and the clipped edges of larger ones are mostly this case, where
// a loop's set-up would cost more than its work.
__attribute__((target("avx2"), always_inline)) inline void keyTwoRowsUpTo32(uint16_t* d0, uint16_t* d1,
                                                                            const uint16_t* s0, const uint16_t* s1,
                                                                            int n, __m256i k, __m128i k8) {
    const __m256i h0 = load16(s0), h1 = load16(s1);
    const __m256i oh0 = load16(d0), oh1 = load16(d1);
    if (n <= 24) {
        const int t = n - 8;
        const __m128i t0 = load8(s0 + t), t1 = load8(s1 + t), ot0 = load8(d0 + t), ot1 = load8(d1 + t);
        store16(d0, blend16(h0, oh0, k));
        store8(d0 + t, blend8Avx(t0, ot0, k8));
        store16(d1, blend16(h1, oh1, k));
        store8(d1 + t, blend8Avx(t1, ot1, k8));
        return;
    }
    const int t = n - 16;
    const __m256i t0 = load16(s0 + t), t1 = load16(s1 + t), ot0 = load16(d0 + t), ot1 = load16(d1 + t);
    store16(d0, blend16(h0, oh0, k));
    store16(d0 + t, blend16(t0, ot0, k));
    store16(d1, blend16(h1, oh1, k));
    store16(d1 + t, blend16(t1, ot1, k));
}

// One row of 17 to 32 pixels the same way.
__attribute__((target("avx2"), always_inline)) inline void keyRowUpTo32(uint16_t* d, const uint16_t* s, int n,
                                                                        __m256i k, __m128i k8) {
    const __m256i h = load16(s), oh = load16(d);
    if (n <= 24) {
        const __m128i t = load8(s + n - 8), ot = load8(d + n - 8);
        store16(d, blend16(h, oh, k));
        store8(d + n - 8, blend8Avx(t, ot, k8));
        return;
    }
    const __m256i t = load16(s + n - 16), ot = load16(d + n - 16);
    store16(d, blend16(h, oh, k));
    store16(d + n - 16, blend16(t, ot, k));
}

__attribute__((target("avx2"))) void keyRowsAvx2(uint16_t* d, size_t dPitch, const uint16_t* s, size_t sPitch,
                                                  int n, int rows, uint16_t key) {
    const __m256i k = _mm256_set1_epi16(static_cast<short>(key));
    const __m128i k8 = _mm_set1_epi16(static_cast<short>(key));
    if (n <= 16) {
        for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {
            if (n < 8)
                keyScalar(d, s, n, key);
            else
                keyRow8To16(d, s, n, k8);
        }
        return;
    }
    int y = 0;
    if (n <= 32) {
        for (; y + 2 <= rows; y += 2, d += 2 * dPitch, s += 2 * sPitch)
            keyTwoRowsUpTo32(d, d + dPitch, s, s + sPitch, n, k, k8);
        // An odd last row on its own: done as a pair with itself it would
        // cost a sprite of few rows as much as another two.
        if (y < rows) keyRowUpTo32(d, s, n, k, k8);
    } else {
        const int rest = n & 15;
        if (rest == 0)
            keyRowsWide<ROW_END_NONE>(d, dPitch, s, sPitch, n, rows, k, k8);
        else if (rest <= 8)
            keyRowsWide<ROW_END_HALF>(d, dPitch, s, sPitch, n, rows, k, k8);
        else
            keyRowsWide<ROW_END_WHOLE>(d, dPitch, s, sPitch, n, rows, k, k8);
    }
    // The engine's other code is SSE: upper halves left dirty would slow
    // every SSE instruction after the blit (a compiler may leave them so on
    // a tail call).
    _mm256_zeroupper();
}

// The mask of the first n of 32 lanes.
__attribute__((target("avx512bw,avx512f"))) inline __mmask32 firstLanes(int n) {
    return n >= 32 ? static_cast<__mmask32>(0xFFFFFFFFu) : static_cast<__mmask32>((1u << n) - 1u);
}

// A row of 32 pixels or fewer: a 16-lane head and tail, each stored through
// the mask of its opaque lanes, so the destination is never read.
__attribute__((target("avx512bw,avx512f,avx512vl"), always_inline)) inline void
keyRowUpTo32Masked(uint16_t* d, const uint16_t* s, __mmask16 headLanes, __mmask16 tailLanes, __m256i k) {
    const __m256i h = _mm256_maskz_loadu_epi16(headLanes, s);
    const __m256i t = _mm256_maskz_loadu_epi16(tailLanes, s + 16);
    _mm256_mask_storeu_epi16(d, _mm256_mask_cmpneq_epi16_mask(headLanes, h, k), h);
    _mm256_mask_storeu_epi16(d + 16, _mm256_mask_cmpneq_epi16_mask(tailLanes, t, k), t);
}

__attribute__((target("avx512bw,avx512f,avx512vl"))) void keyRowsUpTo32Avx512(uint16_t* d, size_t dPitch,
                                                                               const uint16_t* s, size_t sPitch,
                                                                               int n, int rows, uint16_t key) {
    const __m256i k = _mm256_set1_epi16(static_cast<short>(key));
    const int head = n < 16 ? n : 16;
    const auto headLanes = static_cast<__mmask16>((1u << head) - 1u);
    const auto tailLanes = static_cast<__mmask16>((1u << (n - head)) - 1u);
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) keyRowUpTo32Masked(d, s, headLanes, tailLanes, k);
    _mm256_zeroupper();
}

__attribute__((target("avx512bw,avx512f"))) void keyRowsAvx512(uint16_t* d, size_t dPitch, const uint16_t* s,
                                                                size_t sPitch, int n, int rows, uint16_t key) {
    if (n <= 32) return keyRowsUpTo32Avx512(d, dPitch, s, sPitch, n, rows, key);
    const __m512i k = _mm512_set1_epi16(static_cast<short>(key));
    const int whole = n & ~31;
    const __mmask32 tail = firstLanes(n - whole);
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {
        int i = 0;
        for (; i < whole; i += 32) {
            const __m512i v = _mm512_loadu_si512(s + i);
            _mm512_mask_storeu_epi16(d + i, _mm512_cmpneq_epi16_mask(v, k), v);
        }
        // Lanes outside the mask are neither read nor written.
        if (tail) {
            const __m512i v = _mm512_maskz_loadu_epi16(tail, s + i);
            _mm512_mask_storeu_epi16(d + i, _mm512_mask_cmpneq_epi16_mask(tail, v, k), v);
        }
    }
}

// The run copies: plain loads and stores, no key, no read of the
// destination. A run's last vector ends at the run's end, overlapping the
// one before it (the same pixels written again); runs shorter than a vector
// take two overlapping halves of the widest size that fits.
inline void copyRunUpTo8(uint16_t* to, const uint16_t* from, int n) {
    if (n >= 4) {
        uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 4, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 4, &tail, 8);
    } else if (n >= 2) {
        uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 2, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 2, &tail, 4);
    } else {
        *to = *from;
    }
}

inline void copyRun8To16(uint16_t* to, const uint16_t* from, int n) {
    const __m128i head = load8(from), tail = load8(from + n - 8);
    store8(to, head);
    store8(to + n - 8, tail);
}

inline void copyRunSse2(uint16_t* to, const uint16_t* from, int n) {
    if (n < 8) return copyRunUpTo8(to, from, n);
    const __m128i last = load8(from + n - 8);
    int i = 0;
    for (; i < n - 16; i += 16) {
        const __m128i a = load8(from + i), b = load8(from + i + 8);
        store8(to + i, a);
        store8(to + i + 8, b);
    }
    if (i < n - 8) store8(to + i, load8(from + i));
    store8(to + n - 8, last);
}

// Runs of 16 to 80 pixels, most of a sprite's, take a fixed set of vectors
// by the range their length is in (16 to 48, 49 to 80), the ones past the
// run's end pulled back onto its last: a run's length changing from row to
// row, as at an oval's edge, then costs no mispredicted loop end. (With the
// loop, a head cut by the screen's edge took a tenth longer; ranges ending
// at 32 and 64 gained nothing, a face's rows being some 64 pixels.) Longer
// runs loop.
__attribute__((target("avx2"), always_inline)) inline void copyRunAvx2(uint16_t* to, const uint16_t* from, int n) {
    if (n < 16) return n < 8 ? copyRunUpTo8(to, from, n) : copyRun8To16(to, from, n);
    const int tail = n - 16;   // where the last vector starts
    if (n <= 48) {
        const int second = std::min(16, tail);
        const __m256i a = load16(from), b = load16(from + second), c = load16(from + tail);
        store16(to, a);
        store16(to + second, b);
        store16(to + tail, c);
        return;
    }
    if (n <= 80) {
        const int fourth = std::min(48, tail);
        const __m256i a = load16(from), b = load16(from + 16), c = load16(from + 32);
        const __m256i e = load16(from + fourth), f = load16(from + tail);
        store16(to, a);
        store16(to + 16, b);
        store16(to + 32, c);
        store16(to + fourth, e);
        store16(to + tail, f);
        return;
    }
    const __m256i last = load16(from + n - 16);
    int i = 0;
    for (; i < n - 32; i += 32) {
        const __m256i a = load16(from + i), b = load16(from + i + 16);
        store16(to + i, a);
        store16(to + i + 16, b);
    }
    if (i < n - 16) store16(to + i, load16(from + i));
    store16(to + n - 16, last);
}

__attribute__((target("avx512bw,avx512f"), always_inline)) inline void copyRunAvx512(uint16_t* to,
                                                                                    const uint16_t* from, int n) {
    if (n < 32) {
        if (n < 16) return n < 8 ? copyRunUpTo8(to, from, n) : copyRun8To16(to, from, n);
        const __m256i head = load16(from), tail = load16(from + n - 16);
        store16(to, head);
        store16(to + n - 16, tail);
        return;
    }
    const __m512i last = _mm512_loadu_si512(from + n - 32);
    for (int i = 0; i < n - 32; i += 32) _mm512_storeu_si512(to + i, _mm512_loadu_si512(from + i));
    _mm512_storeu_si512(to + n - 32, last);
}

void runRowsSse2(uint16_t* d, size_t dPitch, const BitmapSpans* t, int sy0, int sx0, int n, int rows) {
    QUORVANE_RUN_ROWS(copyRunSse2)
}

__attribute__((target("avx2"))) void runRowsAvx2(uint16_t* d, size_t dPitch, const BitmapSpans* t, int sy0,
                                                  int sx0, int n, int rows) {
    QUORVANE_RUN_ROWS(copyRunAvx2)
    _mm256_zeroupper();
}

__attribute__((target("avx512bw,avx512f"))) void runRowsAvx512(uint16_t* d, size_t dPitch, const BitmapSpans* t,
                                                                int sy0, int sx0, int n, int rows) {
    QUORVANE_RUN_ROWS(copyRunAvx512)
    _mm256_zeroupper();
}

bool available(BitsKeyUnit unit) {
    __builtin_cpu_init();
    switch (unit) {
    case BITS_KEY_PLAIN:
    case BITS_KEY_SSE2: return true;   // every x86-64 processor has SSE2
    case BITS_KEY_AVX2: return __builtin_cpu_supports("avx2");
    case BITS_KEY_AVX512:
        return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512f") &&
               __builtin_cpu_supports("avx512vl");
    }
    return false;
}

KeyRows rowsOf(BitsKeyUnit unit) {
    if (!available(unit)) return keyRowsPlain;
    switch (unit) {
    case BITS_KEY_SSE2: return keyRowsSse2;
    case BITS_KEY_AVX2: return keyRowsAvx2;
    case BITS_KEY_AVX512: return keyRowsAvx512;
    case BITS_KEY_PLAIN: break;
    }
    return keyRowsPlain;
}

RunRows runsOf(BitsKeyUnit unit) {
    if (!available(unit)) return runRowsPlain;
    switch (unit) {
    case BITS_KEY_SSE2: return runRowsSse2;
    case BITS_KEY_AVX2: return runRowsAvx2;
    case BITS_KEY_AVX512: return runRowsAvx512;
    case BITS_KEY_PLAIN: break;
    }
    return runRowsPlain;
}

// The pixels of one vector of the unit's whole-row copy.
int vectorOf(BitsKeyUnit unit) {
    if (!available(unit)) return 1;
    return unit == BITS_KEY_AVX512 ? 32 : unit == BITS_KEY_AVX2 ? 16 : unit == BITS_KEY_SSE2 ? 8 : 1;
}

// What a unit's whole-row copy costs a pixel, in percent of what its run
// copy costs; the same for blits whose clip cuts the rows, their runs being
// clamped without a branch. Measured on real sprites (gfx_bench): SSE2's
// compare-and-blend of 8 pixels at a time costs more against its runs than
// AVX2's does; AVX-512's rows, stored through the mask of their opaque
// lanes, never read the destination either.
int rowsCostOf(BitsKeyUnit unit) {
    if (!available(unit)) return 150;
    switch (unit) {
    case BITS_KEY_SSE2: return 150;
    case BITS_KEY_AVX2: return 100;
    case BITS_KEY_AVX512: return 85;
    case BITS_KEY_PLAIN: break;
    }
    return 150;
}

#else

bool available(BitsKeyUnit unit) { return unit == BITS_KEY_PLAIN; }
KeyRows rowsOf(BitsKeyUnit) { return keyRowsPlain; }
RunRows runsOf(BitsKeyUnit) { return runRowsPlain; }
int vectorOf(BitsKeyUnit) { return 1; }
int rowsCostOf(BitsKeyUnit) { return 150; }

#endif

BitsKeyUnit widest() {
    for (BitsKeyUnit unit : {BITS_KEY_AVX512, BITS_KEY_AVX2, BITS_KEY_SSE2})
        if (available(unit)) return unit;
    return BITS_KEY_PLAIN;
}

void copyRows(uint16_t* d, size_t dPitch, const uint16_t* s, size_t sPitch, int n, int rows) {
    for (int y = 0; y < rows; ++y)
        std::memcpy(d + static_cast<size_t>(y) * dPitch, s + static_cast<size_t>(y) * sPitch,
                    sizeof(uint16_t) * static_cast<size_t>(n));
}

// The copies bitsKeyRows16 and bitsKeySpanRows16 use: the widest unit,
// chosen at the first blit.
RunRows gRunRows = nullptr;
int gVector = 0;        // the pixels of one vector of the unit's whole-row copy
int gRowsCost = 100;   // rowsCostOf the unit in use

void useUnit(BitsKeyUnit unit) {
    bitsKeyRowsInUse = rowsOf(unit);
    gRunRows = runsOf(unit);
    gVector = vectorOf(unit);
    gRowsCost = rowsCostOf(unit);
    bitsKeySpanWidth = gVector >= 16 ? 64 : 16;
}

// Calls run(first, end) for each opaque run of the row, left to right.
template <typename Run>
void forEachRun(const uint16_t* r, int w, uint16_t key, Run run) {
    for (int x = 0; x < w;) {
        while (x < w && r[x] == key) ++x;
        if (x == w) break;
        const int first = x;
        while (x < w && r[x] != key) ++x;
        run(first, x);
    }
}

// What starting a run costs the table's copy, in pixels it copies: the
// copy's set-up, and a loop end the predictor may miss.
constexpr size_t kRunPixels = 32;

// Whether copying `runs` runs of `opaque` pixels over `rows` rows, cut to
// `width` of the picture's columns, costs less than the whole rows. Pictures
// of many short runs (noise) keep the whole rows; so do blits that leave
// most of a picture's runs out (a wide prop shown in part), since every run
// of the rows is walked.
bool runsPay(size_t opaque, size_t runs, int width, int pictureWidth, int rows) {
    const auto n = static_cast<size_t>(width);
    const size_t visible = opaque * n / static_cast<size_t>(pictureWidth);
    return 100 * (visible + kRunPixels * runs) <= static_cast<size_t>(gRowsCost) * n * static_cast<size_t>(rows);
}

BitmapSpans* buildRuns(const Bitmap* image, uint16_t key) {
    const int w = image->width, h = image->height;
    auto row = [&](int y) {
        return reinterpret_cast<const uint16_t*>(image->pixels + static_cast<size_t>(y) * image->bytesPerRow);
    };
    size_t runs = 0, opaque = 0;
    for (int y = 0; y < h; ++y)
        forEachRun(row(y), w, key, [&](int first, int end) {
            ++runs;
            opaque += static_cast<size_t>(end - first);
        });
    if (!runsPay(opaque, runs, w, w, h)) {
        auto* header = static_cast<BitmapSpans*>(memAlloc(sizeof(BitmapSpans)));
        *header = BitmapSpans{key, h, w, gVector, 1};
        return header;
    }
    const size_t starts = 2 * sizeof(uint32_t) * (static_cast<size_t>(h) + 1);
    auto* t = static_cast<BitmapSpans*>(
        memAlloc(sizeof(BitmapSpans) + starts + sizeof(KeyRun) * runs + sizeof(uint16_t) * opaque));
    *t = BitmapSpans{key, h, w, gVector, 0};
    auto* runStart = reinterpret_cast<uint32_t*>(t + 1);
    uint32_t* pixelStart = runStart + h + 1;
    auto* out = reinterpret_cast<KeyRun*>(pixelStart + h + 1);
    auto* packed = reinterpret_cast<uint16_t*>(out + runs);
    uint32_t n = 0, p = 0;
    for (int y = 0; y < h; ++y) {
        runStart[y] = n;
        pixelStart[y] = p;
        const uint16_t* r = row(y);
        forEachRun(r, w, key, [&](int first, int end) {
            out[n++] = KeyRun{static_cast<uint16_t>(y), static_cast<uint16_t>(first), static_cast<uint16_t>(end)};
            std::memcpy(packed + p, r + first, sizeof(uint16_t) * static_cast<size_t>(end - first));
            p += static_cast<uint32_t>(end - first);
        });
    }
    runStart[h] = n;
    pixelStart[h] = p;
    return t;
}

// The first keyed copy picks the unit.
void keyRowsOnWidest(uint16_t* d, size_t dPitch, const uint16_t* s, size_t sPitch, int n, int rows, uint16_t key) {
    useUnit(widest());
    bitsKeyRowsInUse(d, dPitch, s, sPitch, n, rows, key);
}

} // namespace

BitsKeyRowsFn bitsKeyRowsInUse = keyRowsOnWidest;

// Until the first keyed blit picks the unit, the narrowest: that blit asks
// for the table, and picking the unit sets the real width.
int bitsKeySpanWidth = 16;

bool bitsKeyUnitAvailable(BitsKeyUnit unit) { return available(unit); }

void bitsKeyRows16(uint16_t* destination, size_t destinationPitch, const uint16_t* source, size_t sourcePitch,
                   int width, int rows, uint32_t key) {
    if (!destination || !source || width <= 0 || rows <= 0) return;
    if (key > 0xFFFF) return copyRows(destination, destinationPitch, source, sourcePitch, width, rows);
    bitsKeyRowsInUse(destination, destinationPitch, source, sourcePitch, width, rows, static_cast<uint16_t>(key));
}

void bitsKeyUseUnit(BitsKeyUnit unit) { useUnit(available(unit) ? unit : widest()); }

void bitsKeyRows16On(BitsKeyUnit unit, uint16_t* destination, size_t destinationPitch, const uint16_t* source,
                     size_t sourcePitch, int width, int rows, uint32_t key) {
    if (!destination || !source || width <= 0 || rows <= 0) return;
    if (key > 0xFFFF) return copyRows(destination, destinationPitch, source, sourcePitch, width, rows);
    rowsOf(unit)(destination, destinationPitch, source, sourcePitch, width, rows, static_cast<uint16_t>(key));
}

const BitmapSpans* bitsKeySpans(Bitmap* image, uint32_t key) {
    if (!image || !image->pixels || image->depth != 16 || key > 0xFFFF) return nullptr;
    if (!gRunRows) useUnit(widest());
    if (image->spans && image->spans->vector != gVector) {
        // Made for another unit: only benchmarks and tests switch units.
        memFree(image->spans);
        image->spans = nullptr;
    }
    if (image->spans) return image->spans->key == key ? image->spans : nullptr;
    // An image blitted once may be one written every frame (a text being
    // typed, a plane's own picture): the table waits for a second blit.
    if (++image->keyedBlits < 2) return nullptr;
    image->spans = buildRuns(image, static_cast<uint16_t>(key));
    return image->spans;
}

void bitsKeySpanRows16(uint16_t* destination, size_t destinationPitch, const uint16_t* source, size_t sourcePitch,
                       const BitmapSpans* spans, int sy0, int sx0, int width, int rows) {
    if (!destination || !source || !spans || width <= 0 || rows <= 0) return;
    if (sy0 < 0 || sx0 < 0 || sy0 + rows > spans->rows || sx0 + width > spans->width) return;
    if (!gRunRows) useUnit(widest());
    // A table made for another unit than the one in use, or runs too many
    // to pay for this blit, leave the copy to the whole rows.
    if (spans->vector != gVector || spans->wholeRows ||
        !runsPay(pixelStarts(spans)[sy0 + rows] - pixelStarts(spans)[sy0],
                 runStarts(spans)[sy0 + rows] - runStarts(spans)[sy0], width, spans->width, rows))
        return bitsKeyRowsInUse(destination, destinationPitch, source + sx0, sourcePitch, width, rows,
                        static_cast<uint16_t>(spans->key));
    gRunRows(destination, destinationPitch, spans, sy0, sx0, width, rows);
}
