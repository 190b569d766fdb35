// Placeholder until the renderer lands: the frame set-up's counters only.
#include "render/render.h"

#include <cstring>

#include "world/movement.h"

float ViewSin;
float ViewCos;
int16_t TopClip[320];
int16_t BottomClip[320];
int16_t RoomsDrawn;
int16_t CounterC;

void RenderFrame() {
  RoomsDrawn = 0;
  CounterC = 0;
  ApplyGravity();
}

void ResetRenderer() {
  ViewSin = ViewCos = 0.0f;
  std::memset(TopClip, 0, sizeof TopClip);
  std::memset(BottomClip, 0, sizeof BottomClip);
  RoomsDrawn = 0;
  CounterC = 0;
}
