/*
 * Turns the time since the last pass into a clamped fraction, and paces frames by moving a due
 * time forward.
 */
#include "hosts/window/between_frames.h"

#include <algorithm>

double BetweenFrameClock::Fraction(Clock::time_point now) const {
  const std::chrono::duration<double> since = now - passDrawn_;
  const std::chrono::duration<double> period = passPeriod_;
  return std::clamp(since / period, 0.0, 1.0);
}

bool BetweenFrameClock::FrameDue(Clock::time_point now) {
  if (now < nextFrame_) return false;
  // Counted from now, not from the time missed, so a late frame brings no burst after it.
  nextFrame_ = now + frameGap_;
  return true;
}
