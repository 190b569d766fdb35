#include "hosts/window/picture_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/video.h"

namespace {

constexpr int AspectHeight = 240;  // 320x200 shown on a 4:3 monitor

// a * b / c rounded to nearest, in 64 bits so large outputs cannot overflow.
int ScaleRounded(int a, int b, int c) {
  return static_cast<int>((static_cast<int64_t>(a) * b + c / 2) / c);
}

}  // namespace

int PictureWidth() { return ScreenWidth; }
int PictureHeight(bool aspect) { return aspect ? AspectHeight : ScreenHeight; }

PictureRect FitPicture(int outputW, int outputH, bool aspect) {
  if (outputW <= 0 || outputH <= 0) return {};
  const int pw = PictureWidth(), ph = PictureHeight(aspect);
  PictureRect r;
  if (static_cast<int64_t>(outputW) * ph <= static_cast<int64_t>(outputH) * pw) {
    r.W = outputW;
    r.H = ScaleRounded(outputW, ph, pw);
  } else {
    r.H = outputH;
    r.W = ScaleRounded(outputH, pw, ph);
  }
  r.X = (outputW - r.W) / 2;
  r.Y = (outputH - r.H) / 2;
  return r;
}

int WindowWidth(int scale) { return PictureWidth() * scale; }
int WindowHeight(int scale, bool aspect) { return PictureHeight(aspect) * scale; }

int FittingScale(int desktopW, int desktopH, bool aspect, int preferred) {
  int scale = preferred;
  while (scale > 1 && (WindowWidth(scale) > desktopW || WindowHeight(scale, aspect) > desktopH))
    --scale;
  return scale < 1 ? 1 : scale;
}

namespace {

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Whole factors that fit the output: the largest height factor, and the
// width factor that keeps the pixels' shape nearest to the picture's
// (compared as ratios, so 1.0 against 1.2 beats 1.5 against 1.2).
PictureRect IntegerFit(int outputW, int outputH, bool aspect) {
  const double pixelShape = aspect ? static_cast<double>(PictureHeight(true)) / ScreenHeight : 1.0;
  const int fy = std::max(1, outputH / ScreenHeight);
  const int most = std::max(1, outputW / ScreenWidth);
  int fx = 1;
  double best = 0;
  for (int f = 1; f <= most; ++f) {
    const double miss = std::fabs(std::log(static_cast<double>(fy) / f / pixelShape));
    if (f == 1 || miss < best) {
      fx = f;
      best = miss;
    }
  }
  PictureRect r{0, 0, ScreenWidth * fx, ScreenHeight * fy};
  r.X = (outputW - r.W) / 2;
  r.Y = (outputH - r.H) / 2;
  return r;
}

}  // namespace

ScalePlan PlanScaling(int outputW, int outputH, bool aspect, ScalingMode scaling) {
  ScalePlan plan;
  if (outputW <= 0 || outputH <= 0) return plan;
  if (scaling == ScalingMode::Integer) {
    plan.Target = IntegerFit(outputW, outputH, aspect);
    return plan;
  }
  plan.Target = FitPicture(outputW, outputH, aspect);
  if (scaling == ScalingMode::Smooth) {
    plan.Smooth = true;
    return plan;
  }
  const int fx = CeilDiv(plan.Target.W, ScreenWidth), fy = CeilDiv(plan.Target.H, ScreenHeight);
  if (ScreenWidth * fx == plan.Target.W && ScreenHeight * fy == plan.Target.H) return plan;
  plan.Enlarge = true;
  plan.PreW = ScreenWidth * fx;
  plan.PreH = ScreenHeight * fy;
  plan.Smooth = true;
  return plan;
}
