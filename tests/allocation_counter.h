// The test binary replaces the global operator new so that a test can count
// the allocations made while it watches.
#pragma once

namespace allocation_counter {
extern bool Counting;
extern long Allocations;
}  // namespace allocation_counter
