// The renderer's entry point, its view-window constants and its counters.
#pragma once
#include <cstdint>

constexpr int16_t ViewLeft = 15;
constexpr int16_t ViewRight = 305;
constexpr int16_t ViewTop = 15;
constexpr int16_t ViewBottom = 155;
constexpr int16_t CentreX = 160;
constexpr int16_t HorizonRow = 85;
constexpr int16_t FocalScale = 290;

extern float ViewSin;
extern float ViewCos;
extern int16_t TopClip[320];
extern int16_t BottomClip[320];
extern int16_t RoomsDrawn;  // RenderRoom calls in the current frame
extern int16_t CounterC;    // reset every frame, advanced nowhere

void RenderFrame();

void ResetRenderer();
