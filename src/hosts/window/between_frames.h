// When the uncapped window draws its frames between passes, and how far
// along the way between the last two passes each one shows.
#pragma once
#include <chrono>

class BetweenFrameClock {
 public:
  using Clock = std::chrono::steady_clock;

  // The passes' period; the least time from one frame to the next, zero for
  // none (the display's vsync then paces the frames).
  BetweenFrameClock(Clock::duration passPeriod, Clock::duration frameGap)
      : passPeriod_(passPeriod), frameGap_(frameGap) {}

  // A pass has been drawn: its frames count from here.
  void PassDrawn(Clock::time_point at) { passDrawn_ = at; }

  // The fraction of the way from the pass before the last to the last at
  // `now`: the time since the last pass in periods, 0 to 1.
  double Fraction(Clock::time_point now) const;

  // Whether a frame may be drawn at `now`, the limit counting across passes;
  // if so, the next one is due a gap later.
  bool FrameDue(Clock::time_point now);
  // When the next frame is due.
  Clock::time_point NextFrame() const { return nextFrame_; }

 private:
  Clock::duration passPeriod_;
  Clock::duration frameGap_;
  Clock::time_point passDrawn_{};
  Clock::time_point nextFrame_{};
};
