/*
 * Lists are made by lstNew or lstNewSized and given back with lstFree; rectangles are meant to be
 * filled through rectSet.
 */
#pragma once
// Fixed-capacity pointer vectors and the engine rectangle.
#include <cstdint>

struct PtrList {
    // Fixed when the list is made; count stays at or below it, and only the first count items are
    // in use.
    int32_t capacity;
    int32_t count;
    void** items;
};

using PtrCompare = int (*)(void* element, void* item);
using PtrFree = void (*)(void* element);

PtrList* lstNew();
PtrList* lstNewSized(int32_t capacity);
void lstInsert(PtrList* list, void* item, PtrCompare compare);
int lstRemove(PtrList* list, void* item);
int lstRemoveFree(PtrList* list, void* item, PtrFree freeRoutine);
void lstClear(PtrList* list);
void lstFree(PtrList* list, PtrFree freeRoutine);

// Inclusive edges; width and height are kept alongside.
struct Rect {
    // The fields run top, left, bottom, right, which is not the left, top, right, bottom order
    // that rectSet takes.
    int32_t top, left, bottom, right, width, height;
};

void rectSet(Rect* rect, int32_t left, int32_t top, int32_t right, int32_t bottom);
void rectCopy(Rect* destination, const Rect* source);
int rectOverlaps(const Rect* a, const Rect* b);
int rectContains(const Rect* a, const Rect* b);
void rectUnion(const Rect* a, const Rect* b, Rect* result);
void rectIntersect(const Rect* a, const Rect* b, Rect* result);
