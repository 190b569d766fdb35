// A pass of the renderer allocates nothing: every table it uses is fixed
// storage. The test binary's operator new counts while a frame is drawn.
#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "render_fixture.h"

using allocation_counter::Allocations;
using allocation_counter::Counting;

namespace {

int* volatile Kept = nullptr;

class RenderAllocationTest : public ::testing::Test, public RenderScene {};

TEST_F(RenderAllocationTest, DrawingFramesAllocatesNothing) {
  ASSERT_TRUE(UseGeneratedData());
  Allocations = 0;
  Counting = true;
  for (int angle = 0; angle < 256; angle += 5) {
    viewer.Angle = static_cast<uint8_t>(angle);
    viewer.Pitch = static_cast<int16_t>(angle % 40 - 20);
    FallThenRender();
  }
  Counting = false;
  EXPECT_EQ(0, Allocations);
  // The counter counts: one allocation while counting shows up.
  Counting = true;
  Kept = new int(1);
  delete Kept;
  Counting = false;
  EXPECT_EQ(1, Allocations);
}

}  // namespace
