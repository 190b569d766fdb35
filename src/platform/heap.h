// The program's own heap: a fixed 16 MiB from which the assets take every
// block. FreeMemory reports what is left of it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

struct Machine;

constexpr int32_t HeapCapacity = 16 * 1024 * 1024;

// Where an allocation is made, as the run-time error line shows it.
struct CodeLocation {
  uint16_t Segment;
  uint16_t Offset;
};

class HeapMemory {
 public:
  HeapMemory();

  // A block of the given size, or null when the heap cannot hold it.
  void* Take(uint32_t size);
  void Give(void* block, uint32_t size);
  int32_t FreeBytes() const { return freeBytes_; }

 private:
  std::unique_ptr<uint8_t[]> memory_;
  std::map<uint32_t, uint32_t> freeBlocks_;  // offset -> size, never adjacent
  int32_t freeBytes_ = HeapCapacity;
};

// Returns a block of the given size, or ends the run with run-time error 203
// at the given location when the heap cannot hold it, and returns null.
void* GetMem(Machine& m, uint32_t size, CodeLocation where);
void FreeMem(Machine& m, void* block, uint32_t size);
int32_t FreeMemory(const Machine& m);
