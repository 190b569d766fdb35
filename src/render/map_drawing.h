// The map's drawing tools: a rectangle of the screen to draw in, lines of a
// given width and filled triangles, all cut off at the rectangle's edges.
#pragma once
#include <cstdint>

#include "platform/frame.h"

// A point in pixels, y down: pixel (x, y) covers [x, x + 1) x [y, y + 1).
struct MapPoint {
  double X;
  double Y;
};

struct MapCanvas {
  Frame Target;
  int Left, Top, Right, Bottom;  // the rectangle's pixels, inclusive
  int Pen;                       // a line's width in pixels
};

void FillMapRectangle(const MapCanvas& canvas, uint8_t colour);
// A line Pen pixels wide from a to b.
void DrawMapLine(const MapCanvas& canvas, MapPoint a, MapPoint b, uint8_t colour);
// Every pixel whose centre lies in the triangle or on its edges.
void FillMapTriangle(const MapCanvas& canvas, MapPoint a, MapPoint b, MapPoint c, uint8_t colour);
