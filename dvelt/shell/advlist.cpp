/*
 * Builds PtrList from two memAlloc blocks, a header and a fixed items array that is never grown:
 * an insert past capacity is fatal. Inserts and removals shift the tail with memmove to keep the
 * items packed in order. Rectangles are filled through rectSet, which keeps width and height in
 * step with the inclusive edges.
 */
#include "dvelt/shell/advlist.h"

#include <algorithm>
#include <cstring>

#include "dvelt/shell/apperror.h"
#include "dvelt/shell/memory.h"

namespace {
constexpr int32_t kDefaultCapacity = 32;

// With no free routine, the element is given back to memFree.
void freeElement(void* element, PtrFree freeRoutine) {
    if (freeRoutine)
        freeRoutine(element);
    else
        memFree(element);
}
} // namespace

PtrList* lstNew() { return lstNewSized(kDefaultCapacity); }

PtrList* lstNewSized(int32_t capacity) {
    // A capacity of 0 is accepted and gives a list that rejects every insert.
    if (capacity < 0) ERR_FATAL(ERR_LOGIC);
    auto* list = static_cast<PtrList*>(memAlloc(sizeof(PtrList)));
    list->capacity = capacity;
    list->count = 0;
    list->items = static_cast<void**>(memAlloc(sizeof(void*) * static_cast<size_t>(capacity)));
    return list;
}

// The item goes before the first element for which compare(element, item) is nonzero, or at the
// end when there is none or compare is null. Example: with "element > item", inserting 4 into
// 1,3,5 stops at 5 and gives 1,3,4,5, while equal elements are passed over.
void lstInsert(PtrList* list, void* item, PtrCompare compare) {
    if (!list) ERR_FATAL(ERR_LOGIC);
    if (list->count >= list->capacity) ERR_FATAL(ERR_LIST_FULL);
    int32_t at = list->count;
    if (compare) {
        for (int32_t i = 0; i < list->count; ++i) {
            if (compare(list->items[i], item)) {
                at = i;
                break;
            }
        }
    }
    // The count < capacity check above guarantees the spare slot this shift moves into.
    std::memmove(list->items + at + 1, list->items + at,
                 sizeof(void*) * static_cast<size_t>(list->count - at));
    list->items[at] = item;
    ++list->count;
}

int lstRemove(PtrList* list, void* item) {
    if (!list) return 0;
    void** end = list->items + list->count;
    // Only the first occurrence is removed; any duplicates stay in the list.
    void** found = std::find(list->items, end, item);
    if (found == end) return 0;
    std::memmove(found, found + 1, sizeof(void*) * static_cast<size_t>(end - found - 1));
    --list->count;
    return 1;
}

int lstRemoveFree(PtrList* list, void* item, PtrFree freeRoutine) {
    if (!lstRemove(list, item)) return 0;
    freeElement(item, freeRoutine);
    return 1;
}

void lstClear(PtrList* list) {
    // Neither the elements nor the array are freed; only the count drops.
    if (list) list->count = 0;
}

void lstFree(PtrList* list, PtrFree freeRoutine) {
    if (!list) return;
    // Null entries are skipped; every other entry is freed before the array and the header.
    for (int32_t i = 0; i < list->count; ++i)
        if (list->items[i]) freeElement(list->items[i], freeRoutine);
    memFree(list->items);
    memFree(list);
}

void rectSet(Rect* rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    rect->left = left;
    rect->top = top;
    rect->right = right;
    rect->bottom = bottom;
    // The edges are inclusive, so left 0 and right 9 give a width of 10.
    rect->width = right - left + 1;
    rect->height = bottom - top + 1;
}

void rectCopy(Rect* destination, const Rect* source) { *destination = *source; }

// Both rectangles must also be non-empty, so a rectangle with right < left overlaps nothing.
int rectOverlaps(const Rect* a, const Rect* b) {
    return a->left <= b->right && b->left <= a->right && a->top <= b->bottom && b->top <= a->bottom &&
           a->left <= a->right && a->top <= a->bottom && b->left <= b->right && b->top <= b->bottom;
}

// Emptiness is not checked: only the four edges are compared.
int rectContains(const Rect* a, const Rect* b) {
    return b->left >= a->left && b->right <= a->right && b->top >= a->top && b->bottom <= a->bottom;
}

void rectUnion(const Rect* a, const Rect* b, Rect* result) {
    rectSet(result, std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom));
}

// Disjoint rectangles give an empty result. Example: columns 0..4 and 6..9 give left 6, right 4
// and width -1, which rectOverlaps rejects.
void rectIntersect(const Rect* a, const Rect* b, Rect* result) {
    rectSet(result, std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom));
}
