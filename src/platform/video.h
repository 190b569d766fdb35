// The screen: graphics and text mode, the palette, the frame buffer, and the
// integer sine and cosine tables that InitVideo builds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/frame.h"

struct Machine;

// The classic screen: mode 13h's 320x200.
constexpr int ScreenWidth = 320;
constexpr int ScreenHeight = 200;
constexpr int FrameBufferSize = ScreenWidth * ScreenHeight;

struct TrigTables {
  int16_t SinTable[256] = {};  // 256 * sin(i * pi / 128), rounded
  int16_t CosTable[256] = {};
};

struct VideoState {
  explicit VideoState(int width = ScreenWidth, int height = ScreenHeight)
      : FrameBuffer(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)), Width(width), Height(height) {}

  // What is stored here is what is shown: pixel (x, y) is byte y * Width + x.
  std::vector<uint8_t> FrameBuffer;
  int Width;
  int Height;
  TrigTables Trig;

  Frame Screen() { return {FrameBuffer.data(), Width, Height, Width}; }
  // A screen of another size, in the colour of a fresh graphics screen.
  void Resize(int width, int height) {
    FrameBuffer.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), uint8_t{1});
    Width = width;
    Height = height;
  }
};

// Graphics mode with the palette (768 bytes of 6-bit red, green, blue), the
// screen in colour 1, and the tables.
void InitVideo(Machine& m, const uint8_t* palette);
void SetTextMode(Machine& m);
void BuildTrigTables(TrigTables& trig);
