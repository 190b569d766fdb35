/*
 * Takes and returns heap blocks on a machine over a fake platform, and judges the result by the
 * free total and by the addresses handed out.
 */
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "platform/heap.h"
#include "platform/machine.h"

namespace {

class HeapTest : public ::testing::Test {
 protected:
  FakePlatform platform_;
  Machine m{platform_};
};

TEST_F(HeapTest, CountsBlocksInEightByteGranules) {
  EXPECT_EQ(FreeMemory(m), HeapCapacity);
  // 65026 bytes are 8128 granules and 2 bytes, so the block takes 8129 granules, 65032 bytes.
  void* a = GetMem(m, 65026, {0, 0});
  EXPECT_EQ(FreeMemory(m), HeapCapacity - 65032);
  void* b = GetMem(m, 4096, {0, 0});
  EXPECT_NE(a, b);
  FreeMem(m, a, 65026);
  FreeMem(m, b, 4096);
  EXPECT_EQ(FreeMemory(m), HeapCapacity);
}

TEST_F(HeapTest, FreedNeighboursJoinSoTheWholeHeapCanBeTakenAgain) {
  void* blocks[4];
  for (void*& b : blocks) b = GetMem(m, HeapCapacity / 4, {0, 0});
  EXPECT_EQ(FreeMemory(m), 0);
  // Releasing out of order means a later block has to join neighbours that are free already.
  for (int i : {1, 3, 0, 2}) FreeMem(m, blocks[i], HeapCapacity / 4);
  void* whole = GetMem(m, HeapCapacity, {0, 0});
  EXPECT_EQ(whole, blocks[0]);
  EXPECT_EQ(FreeMemory(m), 0);
}

TEST_F(HeapTest, BlocksDoNotOverlap) {
  auto* a = static_cast<uint8_t*>(GetMem(m, 10, {0, 0}));
  auto* b = static_cast<uint8_t*>(GetMem(m, 10, {0, 0}));
  EXPECT_GE(b - a, 10);
}

}  // namespace
