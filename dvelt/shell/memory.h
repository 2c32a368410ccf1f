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
