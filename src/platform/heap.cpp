#include "platform/heap.h"

#include <map>
#include <memory>

#include "platform/exit_chain.h"

namespace {

constexpr uint32_t Granule = 8;

struct Heap {
  std::unique_ptr<uint8_t[]> memory;
  std::map<uint32_t, uint32_t> freeBlocks;  // offset -> size, never adjacent
  int32_t freeBytes = 0;
};

Heap& TheHeap() {
  static Heap heap;
  if (!heap.memory) {
    // Left uninitialised: the system then hands out its pages only as the
    // blocks are first written, and a run that loads a few hundred kilobytes
    // of assets costs that much memory and no more.
    heap.memory.reset(new uint8_t[HeapCapacity]);
    ResetHeap();
  }
  return heap;
}

uint32_t Rounded(uint32_t size) { return (size + Granule - 1) / Granule * Granule; }

}  // namespace

void* GetMem(uint32_t size, CodeLocation where) {
  Heap& heap = TheHeap();
  const uint32_t need = Rounded(size == 0 ? 1 : size);
  for (auto it = heap.freeBlocks.begin(); it != heap.freeBlocks.end(); ++it) {
    const auto [offset, blockSize] = *it;
    if (blockSize < need) continue;
    heap.freeBlocks.erase(it);
    if (blockSize > need) heap.freeBlocks.emplace(offset + need, blockSize - need);
    heap.freeBytes -= static_cast<int32_t>(need);
    return heap.memory.get() + offset;
  }
  RunError(203, where.Segment, where.Offset);
  return nullptr;
}

void FreeMem(void* block, uint32_t size) {
  if (block == nullptr) return;
  Heap& heap = TheHeap();
  uint32_t offset = static_cast<uint32_t>(static_cast<uint8_t*>(block) - heap.memory.get());
  uint32_t length = Rounded(size == 0 ? 1 : size);
  heap.freeBytes += static_cast<int32_t>(length);
  auto next = heap.freeBlocks.lower_bound(offset);
  if (next != heap.freeBlocks.end() && offset + length == next->first) {
    length += next->second;
    next = heap.freeBlocks.erase(next);
  }
  if (next != heap.freeBlocks.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second == offset) {
      prev->second += length;
      return;
    }
  }
  heap.freeBlocks.emplace(offset, length);
}

int32_t FreeMemory() { return TheHeap().freeBytes; }

void ResetHeap() {
  Heap& heap = TheHeap();
  heap.freeBlocks.clear();
  heap.freeBlocks.emplace(0u, static_cast<uint32_t>(HeapCapacity));
  heap.freeBytes = HeapCapacity;
}
