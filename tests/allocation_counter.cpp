// The replaced operators live alone in this file: where GCC sees them inlined
// beside a new-expression it takes the free() for a mismatched deallocation.
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace allocation_counter {
bool Counting = false;
long Allocations = 0;
}  // namespace allocation_counter

void* operator new(std::size_t size) {
  if (allocation_counter::Counting) ++allocation_counter::Allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The nothrow form too (std::stable_sort takes its buffer so): the deletes
// below free what every form allocated.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (allocation_counter::Counting) ++allocation_counter::Allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
