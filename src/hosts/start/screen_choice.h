// The size of the screen the engine draws: the classic 320x200, or N times
// its detail, widened to a display's shape, or a size given outright.
#pragma once
#include <string>

#include "render/view_geometry.h"

struct ScreenChoice {
  int Detail = 1;   // 1 to MaxDetail
  int AspectW = 4;  // the display shape of the picture, 4:3 up to 32:9
  int AspectH = 3;
  int Width = 0;  // a size given outright (--render); 0: from the above
  int Height = 0;
};

// Takes "W:H" for an aspect, false with the reason when it is not one from
// 4:3 to 32:9.
bool TakeAspect(const std::string& text, ScreenChoice& choice, std::string& why);
// Takes "WxH" for a size given outright: H at least 200 and below 200 * 9
// (detail H / 200), W from 320 to 32:9 of that detail.
bool TakeRenderSize(const std::string& text, ScreenChoice& choice, std::string& why);

// The geometry of the screen chosen.
ViewGeometry ChosenGeometry(const ScreenChoice& choice);
