#include "render/render.h"

#include "platform/angle_trig.h"
#include "render/wall_draw.h"
#include "world/level.h"
#include "world/movement.h"

float ViewSin;
float ViewCos;
int16_t TopClip[320];
int16_t BottomClip[320];
int16_t RoomsDrawn;
int16_t CounterC;

namespace {

// With the extended pi: with a double pi the stored sine and cosine differ at
// the quarter turns, and that shows.
void SetViewDirection() {
  const AngleSineCosine view = SineCosineOfAngle(Angle);
  ViewSin = static_cast<float>(view.Sin);
  ViewCos = static_cast<float>(view.Cos);
}

}  // namespace

void FillWords(int16_t* destination, int count, int16_t value) {
  for (int i = 0; i < count; ++i) destination[i] = value;
}

void RenderFrame() {
  RoomsDrawn = 0;
  CounterC = 0;
  FillWords(&TopClip[0], ClipResetColumns, ViewTop);
  FillWords(&BottomClip[0], ClipResetColumns, ViewBottom);
  SetViewDirection();
  ApplyGravity();
  RenderRoom(CurrentRoom, ViewLeft, ViewRight);
}

void ResetRenderer() {
  ViewSin = ViewCos = 0.0f;
  FillWords(TopClip, 320, 0);
  FillWords(BottomClip, 320, 0);
  RoomsDrawn = 0;
  CounterC = 0;
  WallDrawParams = WallDraw{};
  ResetWallColumns();
  ResetSpans();
}
