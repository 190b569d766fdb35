/*
 * Places the picture centred in an output and picks a window scale, keeping the proportions of
 * 320x200 or, with aspect, 320x240.
 */
#include "platform/sdl/picture_fit.h"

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
  // Compares the shapes without dividing. With aspect, 1920x1080 is wider than the picture: the
  // height fills, the width is 1080 * 320 / 240 = 1440, and X is 240.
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

// The result is at least 1, even where that does not fit the desktop.
int FittingScale(int desktopW, int desktopH, bool aspect, int preferred) {
  int scale = preferred;
  while (scale > 1 && (WindowWidth(scale) > desktopW || WindowHeight(scale, aspect) > desktopH))
    --scale;
  return scale < 1 ? 1 : scale;
}
