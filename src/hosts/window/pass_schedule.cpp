#include "hosts/window/pass_schedule.h"

#include <thread>

namespace {
// How far behind the schedule may fall before it is given up.
constexpr int MaxPassesBehind = 8;
}  // namespace

PassSchedule::PassSchedule(double passesPerSecond)
    : period_(std::chrono::round<Clock::duration>(std::chrono::duration<double>(1.0 / passesPerSecond))) {}

PassSchedule::Clock::time_point PassSchedule::StartAt(Clock::time_point now) {
  // With a 10 ms period and next_ at 100, a call at 130 starts at once and moves next_ to 110; one
  // at 181 is over 80 behind and sets it to 191.
  if (!started_ || now - next_ > MaxPassesBehind * period_) {
    started_ = true;
    next_ = now + period_;
    return now;
  }
  const Clock::time_point start = next_ > now ? next_ : now;
  next_ += period_;
  return start;
}

void WaitForPass(PassSchedule& schedule) {
  std::this_thread::sleep_until(schedule.StartAt(PassSchedule::Clock::now()));
}
