// Steady pacing of the main loop's passes against the monotonic clock.
#pragma once
#include <chrono>

class PassSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  explicit PassSchedule(double passesPerSecond);

  // Called as a pass is about to start at `now`: the time to wait until
  // before starting it (never earlier than now). The deadlines advance by
  // one period per pass, so a pass that ran late is made up by the next
  // ones; after a long stall (a dragged window, a debugger) the schedule
  // starts afresh instead of racing to catch up.
  Clock::time_point StartAt(Clock::time_point now);

  Clock::duration Period() const { return period_; }

 private:
  Clock::duration period_;
  Clock::time_point next_{};
  bool started_ = false;
};

// Sleeps until the schedule's time for the next pass.
void WaitForPass(PassSchedule& schedule);
