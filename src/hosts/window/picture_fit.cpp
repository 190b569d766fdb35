#include "hosts/window/picture_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/video.h"
#include "render/view_geometry.h"

namespace {

constexpr int AspectHeight = 240;  // 320x200 shown on a 4:3 monitor

// a * b / c rounded to nearest, in 64 bits so large outputs cannot overflow.
int ScaleRounded(int a, int b, int c) { return static_cast<int>((static_cast<int64_t>(a) * b + c / 2) / c); }

}  // namespace

int PictureWidth(const PictureShape& shape) { return shape.FrameW / shape.Detail; }
int PictureHeight(bool aspect, const PictureShape& shape) {
  const int rows = shape.FrameH / shape.Detail;
  return aspect ? ScaleRounded(rows, AspectHeight, ScreenHeight) : rows;
}

PictureRect FitPicture(int outputW, int outputH, bool aspect, const PictureShape& shape) {
  if (outputW <= 0 || outputH <= 0) return {};
  const int pw = PictureWidth(shape), ph = PictureHeight(aspect, shape);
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
  while (scale > 1 && (WindowWidth(scale) > desktopW || WindowHeight(scale, aspect) > desktopH)) --scale;
  return scale < 1 ? 1 : scale;
}

int WidescreenFrameWidth(int outputW, int outputH, bool aspect, int detail) {
  const int narrowest = ClassicColumns * detail, widest = WidthForAspect(detail, 32, 9);
  if (outputW <= 0 || outputH <= 0) return narrowest;
  // The picture is PictureHeight classic pixels high on the output (the
  // tall pixels' 240, or 200), so as wide as its shape makes it; an even
  // number of columns, for a centre column in the middle.
  const int64_t across = static_cast<int64_t>(outputW) * PictureHeight(aspect) * detail;
  const int64_t half = (across + outputH) / (2LL * outputH);
  return static_cast<int>(std::clamp<int64_t>(2 * half, narrowest, widest));
}

namespace {

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// Whole factors that fit the output: the largest height factor, and the
// width factor that keeps the pixels' shape nearest to the picture's
// (compared as ratios, so 1.0 against 1.2 beats 1.5 against 1.2).
PictureRect IntegerFit(int outputW, int outputH, bool aspect, const PictureShape& shape) {
  const double pixelShape = aspect ? static_cast<double>(PictureHeight(true)) / ScreenHeight : 1.0;
  const int fy = std::max(1, outputH / shape.FrameH);
  const int most = std::max(1, outputW / shape.FrameW);
  int fx = 1;
  double best = 0;
  for (int f = 1; f <= most; ++f) {
    const double miss = std::fabs(std::log(static_cast<double>(fy) / f / pixelShape));
    if (f == 1 || miss < best) {
      fx = f;
      best = miss;
    }
  }
  PictureRect r{0, 0, shape.FrameW * fx, shape.FrameH * fy};
  r.X = (outputW - r.W) / 2;
  r.Y = (outputH - r.H) / 2;
  return r;
}

}  // namespace

ScalePlan PlanScaling(int outputW, int outputH, bool aspect, ScalingMode scaling, const PictureShape& shape) {
  ScalePlan plan;
  if (outputW <= 0 || outputH <= 0) return plan;
  if (scaling == ScalingMode::Integer) {
    plan.Target = IntegerFit(outputW, outputH, aspect, shape);
    return plan;
  }
  plan.Target = FitPicture(outputW, outputH, aspect, shape);
  if (scaling == ScalingMode::Smooth) {
    plan.Smooth = true;
    return plan;
  }
  const int fx = CeilDiv(plan.Target.W, shape.FrameW), fy = CeilDiv(plan.Target.H, shape.FrameH);
  if (shape.FrameW * fx == plan.Target.W && shape.FrameH * fy == plan.Target.H) return plan;
  plan.Enlarge = true;
  plan.PreW = shape.FrameW * fx;
  plan.PreH = shape.FrameH * fy;
  plan.Smooth = true;
  return plan;
}
