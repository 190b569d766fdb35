// The program's icon: a view into a room through to the next one, as flat
// polygons on a 256 by 256 canvas, drawn in order (later ones cover earlier).
#pragma once
#include <cstdint>
#include <vector>

struct Point {
  double X, Y;
};

struct Shape {
  uint32_t Rgb;  // 0xRRGGBB
  std::vector<Point> Corners;
};

constexpr double IconCanvas = 256.0;

std::vector<Shape> IconShapes();

// The shapes drawn on a size by size square: RGBA bytes, row by row, each
// pixel the mean of a grid of samples so that edges are smooth.
std::vector<uint8_t> IconPixels(const std::vector<Shape>& shapes, int size);
