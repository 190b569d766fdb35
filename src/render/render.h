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

// Columns 0..304 are opened every frame; 305..319 keep the 0 / 0 of program
// start, so column 305 stays closed although the traversal window reaches it.
constexpr int ClipResetColumns = 305;

extern float ViewSin;
extern float ViewCos;
extern int16_t TopClip[320];     // first open row of each column
extern int16_t BottomClip[320];  // last open row; open only while TopClip < BottomClip
extern int16_t RoomsDrawn;  // RenderRoom calls in the current frame
extern int16_t CounterC;    // reset every frame, advanced nowhere

void RenderFrame();

void FillWords(int16_t* destination, int count, int16_t value);

void ResetRenderer();
