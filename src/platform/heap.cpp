#include "platform/heap.h"

#include "platform/machine.h"
#include "platform/run_error.h"

namespace {

constexpr uint32_t Granule = 8;

uint32_t Rounded(uint32_t size) { return (size + Granule - 1) / Granule * Granule; }

}  // namespace

HeapMemory::HeapMemory() { freeBlocks_.emplace(0u, static_cast<uint32_t>(HeapCapacity)); }

// Taken at the first block and left uninitialised: the system then hands out
// its pages only as the blocks are first written, and a run that loads a few
// hundred kilobytes of assets costs that much memory and no more. An engine
// that is made but not started holds none of it.
void* HeapMemory::Take(uint32_t size) {
  if (!memory_) memory_.reset(new uint8_t[HeapCapacity]);
  const uint32_t need = Rounded(size == 0 ? 1 : size);
  for (auto it = freeBlocks_.begin(); it != freeBlocks_.end(); ++it) {
    const auto [offset, blockSize] = *it;
    if (blockSize < need) continue;
    freeBlocks_.erase(it);
    if (blockSize > need) freeBlocks_.emplace(offset + need, blockSize - need);
    freeBytes_ -= static_cast<int32_t>(need);
    return memory_.get() + offset;
  }
  return nullptr;
}

void HeapMemory::Give(void* block, uint32_t size) {
  if (block == nullptr) return;
  uint32_t offset = static_cast<uint32_t>(static_cast<uint8_t*>(block) - memory_.get());
  uint32_t length = Rounded(size == 0 ? 1 : size);
  freeBytes_ += static_cast<int32_t>(length);
  auto next = freeBlocks_.lower_bound(offset);
  if (next != freeBlocks_.end() && offset + length == next->first) {
    length += next->second;
    next = freeBlocks_.erase(next);
  }
  if (next != freeBlocks_.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second == offset) {
      prev->second += length;
      return;
    }
  }
  freeBlocks_.emplace(offset, length);
}

void* GetMem(Machine& m, uint32_t size, CodeLocation where) {
  void* block = m.Heap.Take(size);
  if (block == nullptr) RunError(m, 203, where.Segment, where.Offset);
  return block;
}

void FreeMem(Machine& m, void* block, uint32_t size) { m.Heap.Give(block, size); }

int32_t FreeMemory(const Machine& m) { return m.Heap.FreeBytes(); }
