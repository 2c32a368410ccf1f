#pragma once
// The engine allocator and its memory budget.
#include <cstddef>
#include <cstdint>

void memInit();
uint32_t memPhysicalSize();
int32_t memBudget();
int32_t memCacheFactor();          // physical memory / 8 MB + 1
void* memAlloc(size_t bytes);      // zero-filled; ends the program when the system has no memory
void memFree(void* block);         // null is allowed
// A zero-filled block its caller writes whole right away (pictures, planes,
// screens): a large one has its pages put in at once instead of one page
// fault each as they are first written.
void* memAllocToWrite(size_t bytes);
// The same for a block that is there already, about to be written whole.
void memPrepareToWrite(void* block, size_t bytes);
