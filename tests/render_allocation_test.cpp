// A pass of the renderer allocates nothing: every table it uses is fixed
// storage. The test binary's operator new counts while a frame is drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "render_fixture.h"

namespace {
bool CountingAllocations = false;
long Allocations = 0;
int* volatile Kept = nullptr;
}  // namespace

void* operator new(std::size_t size) {
  if (CountingAllocations) ++Allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The nothrow form too (std::stable_sort takes its buffer so): the deletes
// below free what every form allocated.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (CountingAllocations) ++Allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(RenderAllocationTest, DrawingFramesAllocatesNothing) {
  ResetEngine();
  ASSERT_TRUE(UseGeneratedData());
  Allocations = 0;
  CountingAllocations = true;
  for (int angle = 0; angle < 256; angle += 5) {
    Angle = static_cast<uint8_t>(angle);
    Pitch = static_cast<int16_t>(angle % 40 - 20);
    RenderFrame();
  }
  CountingAllocations = false;
  EXPECT_EQ(0, Allocations);
  // The counter counts: one allocation while counting shows up.
  CountingAllocations = true;
  Kept = new int(1);
  delete Kept;
  CountingAllocations = false;
  EXPECT_EQ(1, Allocations);
  ResetEngine();
}

}  // namespace
