#include <gtest/gtest.h>

#include "platform/heap.h"

namespace {

class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetHeap(); }
  void TearDown() override { ResetHeap(); }
};

TEST_F(HeapTest, CountsBlocksInEightByteGranules) {
  EXPECT_EQ(FreeMemory(), HeapCapacity);
  void* a = GetMem(65026, {0, 0});
  EXPECT_EQ(FreeMemory(), HeapCapacity - 65032);
  void* b = GetMem(4096, {0, 0});
  EXPECT_NE(a, b);
  FreeMem(a, 65026);
  FreeMem(b, 4096);
  EXPECT_EQ(FreeMemory(), HeapCapacity);
}

TEST_F(HeapTest, FreedNeighboursJoinSoTheWholeHeapCanBeTakenAgain) {
  void* blocks[4];
  for (void*& b : blocks) b = GetMem(HeapCapacity / 4, {0, 0});
  EXPECT_EQ(FreeMemory(), 0);
  for (int i : {1, 3, 0, 2}) FreeMem(blocks[i], HeapCapacity / 4);
  void* whole = GetMem(HeapCapacity, {0, 0});
  EXPECT_EQ(whole, blocks[0]);
  EXPECT_EQ(FreeMemory(), 0);
}

TEST_F(HeapTest, BlocksDoNotOverlap) {
  auto* a = static_cast<uint8_t*>(GetMem(10, {0, 0}));
  auto* b = static_cast<uint8_t*>(GetMem(10, {0, 0}));
  EXPECT_GE(b - a, 10);
}

}  // namespace
