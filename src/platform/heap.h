// The program's own heap: a fixed 16 MiB from which the assets take every
// block. FreeMemory reports what is left of it.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int32_t HeapCapacity = 16 * 1024 * 1024;

// Where an allocation is made, as the run-time error line shows it.
struct CodeLocation {
  uint16_t Segment;
  uint16_t Offset;
};

// Returns a block of the given size, or ends the run with run-time error 203
// at the given location when the heap cannot hold it, and returns null.
void* GetMem(uint32_t size, CodeLocation where);
void FreeMem(void* block, uint32_t size);
int32_t FreeMemory();

void ResetHeap();
