// The screen: graphics and text mode, the palette, the frame buffer, and the
// integer sine and cosine tables that InitVideo builds.
#pragma once
#include <cstdint>

constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;
constexpr int FrameBufferSize = ScreenWidth * ScreenHeight;

// What is stored here is what is shown: pixel (x, y) is byte y * 320 + x.
extern uint8_t FrameBuffer[FrameBufferSize];

extern int16_t SinTable[256];  // 256 * sin(i * pi / 128), rounded
extern int16_t CosTable[256];

// Graphics mode with the palette (768 bytes of 6-bit red, green, blue), the
// screen in colour 1, and the tables.
void InitVideo(const uint8_t* palette);
void SetTextMode();
void BuildTrigTables();

void ResetVideo();
