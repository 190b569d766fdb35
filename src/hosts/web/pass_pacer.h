// Steady pacing of the passes from the browser's animation frames, which
// come at the display's rate, not at the passes' rate.
#pragma once
#include <algorithm>

class PassPacer {
 public:
  explicit PassPacer(double passesPerSecond) : msPerPass_(1000.0 / passesPerSecond) {}

  // The next call starts the schedule afresh.
  void Restart() { started_ = false; }

  // The passes due at `nowMs` (the browser's clock): one at the schedule's
  // start, then one per period. Deadlines advance by whole periods, so a late
  // frame is made up by the next ones; after a stall (a hidden tab, a
  // debugger) the schedule starts afresh instead of racing to catch up.
  int PassesDue(double nowMs) {
    if (!started_ || nowMs < startMs_ || PassesBy(nowMs) - passesRun_ > MaxCatchUp) {
      started_ = true;
      startMs_ = nowMs;
      passesRun_ = 0;
    }
    const long long due = PassesBy(nowMs) - passesRun_;
    passesRun_ += due;
    return static_cast<int>(due);
  }

  // How far the time at `nowMs` has come from the last pass's time towards
  // the next one's, 0 to 1.
  double FractionSinceLastPass(double nowMs) const {
    if (!started_ || passesRun_ == 0) return 1;
    const double since = nowMs - (startMs_ + static_cast<double>(passesRun_ - 1) * msPerPass_);
    return std::clamp(since / msPerPass_, 0.0, 1.0);
  }

 private:
  static constexpr long long MaxCatchUp = 8;

  long long PassesBy(double nowMs) const { return static_cast<long long>((nowMs - startMs_) / msPerPass_) + 1; }

  double msPerPass_;
  bool started_ = false;
  double startMs_ = 0;
  long long passesRun_ = 0;
};
