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
// A picture blitted again unchanged gets a table worked out from its pixels,
// and from then on the copy goes over what the table lists only: real
// sprites are long opaque stretches around wide transparent margins, which
// the table skips without reading them. Without a wider unit it lists the
// rows' opaque stretches (short transparent gaps kept inside them); AVX2 and
// AVX-512 list the pieces of one vector (16 or 32 pixels) that hold an
// opaque pixel, and copy them in one loop over the whole picture.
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

using KeyRows = void (*)(uint16_t*, size_t, const uint16_t*, size_t, int, int, uint16_t);
using SpanRows = void (*)(uint16_t*, size_t, const uint16_t*, size_t, const BitmapSpans*, int, int, int, int);

const uint32_t* rowStarts(const BitmapSpans* t) { return reinterpret_cast<const uint32_t*>(t + 1); }
const uint16_t* stretches(const BitmapSpans* t) {
    return reinterpret_cast<const uint16_t*>(rowStarts(t) + t->rows + 1);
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

// The stretches of each row cut to columns [sx0, sx0 + n), each handed to
// copy(destination, source, count) (a keyed copy). A stretch shorter than
// kShortest is widened inside the columns: the keyed copy leaves the
// transparent pixels it also covers alone, and the unit's copy never has to
// handle a short run. Expanded once per unit, so each unit's copy is
// inlined with its own instructions.
#define QUORVANE_SPAN_ROWS(copy)                                                                  \
    const uint32_t* starts = rowStarts(t);                                                      \
    const uint16_t* all = stretches(t);                                                         \
    const int sx1 = sx0 + n;                                                                    \
    for (int y = 0; y < rows; ++y, d += dPitch, s += sPitch) {                                  \
        const uint16_t* p = all + 2 * static_cast<size_t>(starts[sy0 + y]);                    \
        const uint16_t* end = all + 2 * static_cast<size_t>(starts[sy0 + y + 1]);              \
        for (; p < end && p[0] < sx1; p += 2) {                                                 \
            int a = std::max<int>(p[0], sx0);                                                   \
            const int b = std::min<int>(p[1], sx1);                                             \
            if (a >= b) continue;                                                               \
            if (b - a < kShortest) {                                                            \
                a = std::max(sx0, std::min(a, sx1 - kShortest));                                \
                copy(d + (a - sx0), s + a, kShortest);                                          \
            } else {                                                                            \
                copy(d + (a - sx0), s + a, b - a);                                              \
            }                                                                                   \
        }                                                                                       \
    }

// The shortest run the span copies are given.
constexpr int kShortest = 16;
// Transparent gaps shorter than this are kept inside a stretch: the keyed
// copy goes over them in a vector or two, which costs less than starting a
// new stretch.
constexpr int kGap = 32;

void spanRowsPlain(uint16_t* d, size_t dPitch, const uint16_t* s, size_t sPitch, const BitmapSpans* t, int sy0,
                   int sx0, int n, int rows) {
    const uint16_t key = static_cast<uint16_t>(t->key);
    auto copy = [key](uint16_t* to, const uint16_t* from, int count) { keyScalar(to, from, count, key); };
    QUORVANE_SPAN_ROWS(copy)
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

// Two rows of at least 16 pixels side by side: each step's loads of both rows
// go ahead of its stores, so the two rows' work overlaps in the pipeline.
__attribute__((target("avx2"), always_inline)) inline void keyTwoRows16(uint16_t* d0, uint16_t* d1,
                                                                        const uint16_t* s0, const uint16_t* s1,
                                                                        int n, __m256i k) {
    const __m256i tail0 = load16(d0 + n - 16), tail1 = load16(d1 + n - 16);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i v0 = load16(s0 + i), v1 = load16(s1 + i);
        const __m256i old0 = load16(d0 + i), old1 = load16(d1 + i);
        store16(d0 + i, blend16(v0, old0, k));
        store16(d1 + i, blend16(v1, old1, k));
    }
    if (i < n) {
        store16(d0 + n - 16, blend16(load16(s0 + n - 16), tail0, k));
        store16(d1 + n - 16, blend16(load16(s1 + n - 16), tail1, k));
    }
}

// Two rows of 16 to 32 pixels: a head and a tail vector each, every load
// ahead of every store. Small sprites and the clipped edges of larger ones
// are mostly this case, where a loop's set-up would cost more than its work.
__attribute__((target("avx2"), always_inline)) inline void keyTwoRowsUpTo32(uint16_t* d0, uint16_t* d1,
                                                                            const uint16_t* s0, const uint16_t* s1,
                                                                            int n, __m256i k) {
    const int t = n - 16;
    const __m256i h0 = load16(s0), t0 = load16(s0 + t), h1 = load16(s1), t1 = load16(s1 + t);
    const __m256i oh0 = load16(d0), ot0 = load16(d0 + t), oh1 = load16(d1), ot1 = load16(d1 + t);
    store16(d0, blend16(h0, oh0, k));
    store16(d0 + t, blend16(t0, ot0, k));
    store16(d1, blend16(h1, oh1, k));
    store16(d1 + t, blend16(t1, ot1, k));
}

__attribute__((target("avx2"))) void keyRowsAvx2(uint16_t* d, size_t dPitch, const uint16_t* s, size_t sPitch,
                                                  int n, int rows, uint16_t key) {
    const __m256i k = _mm256_set1_epi16(static_cast<short>(key));
    const __m128i k8 = _mm_set1_epi16(static_cast<short>(key));
    if (n < 16) {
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
            keyTwoRowsUpTo32(d, d + dPitch, s, s + sPitch, n, k);
        if (y < rows) keyTwoRowsUpTo32(d, d, s, s, n, k);
    } else {
        for (; y + 2 <= rows; y += 2, d += 2 * dPitch, s += 2 * sPitch)
            keyTwoRows16(d, d + dPitch, s, s + sPitch, n, k);
        // An odd last row goes with itself: the same pixels written twice over.
        if (y < rows) keyTwoRows16(d, d, s, s, n, k);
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

void spanRowsSse2(uint16_t* d, size_t dPitch, const uint16_t* s, size_t sPitch, const BitmapSpans* t, int sy0,
                  int sx0, int n, int rows) {
    const __m128i k = _mm_set1_epi16(static_cast<short>(t->key));
    // At least 8 pixels: whole vectors, the last one pulled back.
    auto copy = [k](uint16_t* to, const uint16_t* from, int count) {
        const __m128i tailOld = load8(to + count - 8);
        for (int i = 0; i + 8 < count; i += 8) store8(to + i, blend8(load8(from + i), load8(to + i), k));
        store8(to + count - 8, blend8(load8(from + count - 8), tailOld, k));
    };
    QUORVANE_SPAN_ROWS(copy)
}

// The chunk table's copies, for blits of whole rows (a clip that cuts rows
// short takes the whole-row copy): one flat loop over the pieces the blit
// covers, whatever row each is in, so a row's count of pieces (which
// changes from row to row) costs no mispredicted loop end. The loop is a
// handful of instructions a piece, and each one counts (measured: clamping
// pieces into a clip made the loop slower than the whole rows). The copy is
// the unit's keyed copy of a piece from `from` to `to`.
#define QUORVANE_CHUNK_ROWS(...)                                                                 \
    const uint16_t* p = stretches(t) + 2 * static_cast<size_t>(rowStarts(t)[sy0]);             \
    const uint16_t* end = stretches(t) + 2 * static_cast<size_t>(rowStarts(t)[sy0 + rows]);    \
    for (; p < end; p += 2) {                                                                  \
        const size_t y = static_cast<size_t>(p[0] - sy0);                                      \
        uint16_t* to = d + y * dPitch + p[1];                                                  \
        const uint16_t* from = s + y * sPitch + p[1];                                          \
        __VA_ARGS__;                                                                           \
    }

__attribute__((target("avx2"))) void chunkRowsAvx2(uint16_t* d, size_t dPitch, const uint16_t* s, size_t sPitch,
                                                    const BitmapSpans* t, int sy0, int, int, int rows) {
    const __m256i k = _mm256_set1_epi16(static_cast<short>(t->key));
    QUORVANE_CHUNK_ROWS(store16(to, blend16(load16(from), load16(to), k)))
    _mm256_zeroupper();
}

__attribute__((target("avx512bw,avx512f"))) void chunkRowsAvx512(uint16_t* d, size_t dPitch, const uint16_t* s,
                                                                  size_t sPitch, const BitmapSpans* t, int sy0,
                                                                  int, int, int rows) {
    const __m512i k = _mm512_set1_epi16(static_cast<short>(t->key));
    QUORVANE_CHUNK_ROWS(const __m512i v = _mm512_loadu_si512(from);
                        _mm512_mask_storeu_epi16(to, _mm512_cmpneq_epi16_mask(v, k), v))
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

// Measured on real sprites: the wider units' copies of a table's stretches
// are slower than their whole-row copies, since each stretch ends its loop
// at a step the branch predictor cannot know; they take a table of pieces
// of their own width instead (0: the stretches).
int chunkOf(BitsKeyUnit unit) {
    if (!available(unit)) return 0;
    return unit == BITS_KEY_AVX512 ? 32 : unit == BITS_KEY_AVX2 ? 16 : 0;
}

SpanRows spansOf(BitsKeyUnit unit) {
    if (!available(unit)) return spanRowsPlain;
    switch (unit) {
    case BITS_KEY_SSE2: return spanRowsSse2;
    case BITS_KEY_AVX2: return chunkRowsAvx2;
    case BITS_KEY_AVX512: return chunkRowsAvx512;
    case BITS_KEY_PLAIN: break;
    }
    return spanRowsPlain;
}

#else

bool available(BitsKeyUnit unit) { return unit == BITS_KEY_PLAIN; }
KeyRows rowsOf(BitsKeyUnit) { return keyRowsPlain; }
SpanRows spansOf(BitsKeyUnit) { return spanRowsPlain; }
int chunkOf(BitsKeyUnit) { return 0; }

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
KeyRows gKeyRows = nullptr;
SpanRows gSpanRows = nullptr;
int gChunk = 0;   // the table the unit takes: 0 stretches, else its pieces' width

void useUnit(BitsKeyUnit unit) {
    gKeyRows = rowsOf(unit);
    gSpanRows = spansOf(unit);
    gChunk = chunkOf(unit);
}

// Each row's opaque stretches, gaps shorter than kGap kept inside them;
// counted first so the table is one block.
size_t rowStretches(const uint16_t* r, int w, uint16_t key, uint16_t* out) {
    size_t count = 0;
    for (int x = 0; x < w;) {
        while (x < w && r[x] == key) ++x;
        if (x == w) break;
        const int first = x;
        int last = x;   // one past the last opaque pixel so far
        for (;;) {
            while (x < w && r[x] != key) ++x;
            last = x;
            while (x < w && r[x] == key && x - last < kGap) ++x;
            if (x == w || r[x] == key) break;
        }
        if (out) {
            out[2 * count] = static_cast<uint16_t>(first);
            out[2 * count + 1] = static_cast<uint16_t>(last);
        }
        ++count;
        x = last;
    }
    return count;
}

// The row's pieces of `chunk` pixels that hold an opaque pixel, as (row,
// first column) pairs; the last piece ends at the row's end (the image is
// at least a chunk wide). Counted first, like the stretches.
size_t rowChunks(const uint16_t* r, int y, int w, int chunk, uint16_t key, uint16_t* out) {
    size_t count = 0;
    for (int x = 0; x < w; x += chunk) {
        const int end = std::min(x + chunk, w);
        if (std::all_of(r + x, r + end, [key](uint16_t v) { return v == key; })) continue;
        if (out) {
            out[2 * count] = static_cast<uint16_t>(y);
            out[2 * count + 1] = static_cast<uint16_t>(std::min(x, w - chunk));
        }
        ++count;
    }
    return count;
}

BitmapSpans* buildSpans(const Bitmap* image, uint16_t key, int chunk) {
    const int w = image->width, h = image->height;
    auto row = [&](int y) {
        return reinterpret_cast<const uint16_t*>(image->pixels + static_cast<size_t>(y) * image->bytesPerRow);
    };
    auto pieces = [&](int y, uint16_t* out) {
        return chunk ? rowChunks(row(y), y, w, chunk, key, out) : rowStretches(row(y), w, key, out);
    };
    size_t count = 0;
    for (int y = 0; y < h; ++y) count += pieces(y, nullptr);
    // Measured on AVX2 and AVX-512: a piece from the table costs about one
    // and a half times a vector of the whole-row copy.
    const size_t all = static_cast<size_t>(h) * static_cast<size_t>((w + chunk - 1) / std::max(chunk, 1));
    if (chunk && 2 * count > all) {
        auto* header = static_cast<BitmapSpans*>(memAlloc(sizeof(BitmapSpans)));
        *header = BitmapSpans{key, h, w, chunk, 1};
        return header;
    }
    const size_t startsBytes = sizeof(uint32_t) * (static_cast<size_t>(h) + 1);
    auto* t = static_cast<BitmapSpans*>(memAlloc(sizeof(BitmapSpans) + startsBytes + sizeof(uint16_t) * 2 * count));
    t->key = key;
    t->rows = h;
    t->chunk = chunk;
    t->width = w;
    t->wholeRows = 0;
    auto* starts = reinterpret_cast<uint32_t*>(t + 1);
    auto* out = reinterpret_cast<uint16_t*>(starts + h + 1);
    uint32_t n = 0;
    for (int y = 0; y < h; ++y) {
        starts[y] = n;
        n += static_cast<uint32_t>(pieces(y, out + 2 * static_cast<size_t>(n)));
    }
    starts[h] = n;
    return t;
}

} // namespace

bool bitsKeyUnitAvailable(BitsKeyUnit unit) { return available(unit); }

void bitsKeyRows16(uint16_t* destination, size_t destinationPitch, const uint16_t* source, size_t sourcePitch,
                   int width, int rows, uint32_t key) {
    if (!destination || !source || width <= 0 || rows <= 0) return;
    if (key > 0xFFFF) return copyRows(destination, destinationPitch, source, sourcePitch, width, rows);
    if (!gKeyRows) useUnit(widest());
    gKeyRows(destination, destinationPitch, source, sourcePitch, width, rows, static_cast<uint16_t>(key));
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
    if (!gKeyRows) useUnit(widest());
    if (image->width < gChunk) return nullptr;
    if (image->spans && image->spans->chunk != gChunk) {
        // Made for another unit: only benchmarks and tests switch units.
        memFree(image->spans);
        image->spans = nullptr;
    }
    if (image->spans) return image->spans->key == key ? image->spans : nullptr;
    // An image blitted once may be one written every frame (a text being
    // typed, a plane's own picture): the table waits for a second blit.
    if (++image->keyedBlits < 2) return nullptr;
    image->spans = buildSpans(image, static_cast<uint16_t>(key), gChunk);
    return image->spans;
}

void bitsKeySpanRows16(uint16_t* destination, size_t destinationPitch, const uint16_t* source, size_t sourcePitch,
                       const BitmapSpans* spans, int sy0, int sx0, int width, int rows) {
    if (!destination || !source || !spans || width <= 0 || rows <= 0) return;
    if (sy0 < 0 || sx0 < 0 || sy0 + rows > spans->rows) return;
    if (!gKeyRows) useUnit(widest());
    // A table made for another unit than the one in use, a blit narrower
    // than the stretches' shortest copy, or one that cuts the rows of a
    // table of pieces, takes the whole rows.
    if (spans->chunk != gChunk || width < kShortest || spans->wholeRows ||
        (spans->chunk && (sx0 != 0 || width != spans->width)))
        return gKeyRows(destination, destinationPitch, source + sx0, sourcePitch, width, rows,
                        static_cast<uint16_t>(spans->key));
    gSpanRows(destination, destinationPitch, source, sourcePitch, spans, sy0, sx0, width, rows);
}
