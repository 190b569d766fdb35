// Where the picture goes in a window of any size: the classic 320x200, or a
// frame of finer detail or wider shape.
#pragma once

struct PictureRect {
  int X = 0, Y = 0, W = 0, H = 0;
  bool operator==(const PictureRect&) const = default;
};

// The frame shown: its pixels, and how many of them a classic pixel's side is.
struct PictureShape {
  int FrameW = 320;
  int FrameH = 200;
  int Detail = 1;
  bool operator==(const PictureShape&) const = default;
};

// The picture's shape in classic pixels: 320x240 with the monitor's aspect,
// 320x200 without, a wider frame wider.
int PictureWidth(const PictureShape& shape = {});
int PictureHeight(bool aspect, const PictureShape& shape = {});

// The largest rectangle of the picture's shape that fits in the output,
// centred; the rest of the output is the letterbox.
PictureRect FitPicture(int outputW, int outputH, bool aspect, const PictureShape& shape = {});

// The window size for a scale factor, and the largest factor (at most the
// preferred one, at least 1) whose window fits in the usable desktop.
int WindowWidth(int scale);
int WindowHeight(int scale, bool aspect);
int FittingScale(int desktopW, int desktopH, bool aspect, int preferred);

// The width of a widescreen frame of the given detail for an output of
// outputW x outputH: its picture fills the output, 4:3 up to 32:9.
int WidescreenFrameWidth(int outputW, int outputH, bool aspect, int detail);

// How the picture is brought to the window's size.
enum class ScalingMode {
  Sharp,    // whole-number enlargement, then a smooth reduction: even rows, crisp edges
  Smooth,   // one smooth enlargement: soft edges
  Integer,  // whole-number factors only, with black borders
};

// The drawing of one frame: the picture's place in the output, and the
// whole-number enlargement (PreW x PreH, nearest pixel) that is then reduced
// smoothly to Target; no enlargement when the picture goes straight to
// Target, nearest pixel (Sharp, Integer) or smoothed (Smooth).
struct ScalePlan {
  PictureRect Target;
  bool Enlarge = false;
  int PreW = 0, PreH = 0;
  bool Smooth = false;  // the last step filters linearly
  bool operator==(const ScalePlan&) const = default;
};

ScalePlan PlanScaling(int outputW, int outputH, bool aspect, ScalingMode scaling, const PictureShape& shape = {});
