// An RGB picture to draw a plan on: filled polygons, thick lines, rings,
// arrows and text in the engine's own font, scaled up.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

struct PlanColour {
  uint8_t R, G, B;
  bool operator==(const PlanColour&) const = default;
};

struct PlanPoint {
  double X, Y;  // pixels, y down
};

class PlanRaster {
 public:
  PlanRaster(int width, int height, PlanColour background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Rgb() const { return rgb_; }
  PlanColour At(int x, int y) const;

  void Dot(int x, int y, PlanColour c);
  // A filled disc of the given radius.
  void Disc(PlanPoint centre, double radius, PlanColour c);
  void FillPolygon(const std::vector<PlanPoint>& corners, PlanColour c);
  // Only every other band of slanted stripes of the polygon, for a hatch.
  void HatchPolygon(const std::vector<PlanPoint>& corners, PlanColour c, int spacing);
  void Line(PlanPoint from, PlanPoint to, double width, PlanColour c);
  void Ring(PlanPoint centre, double radius, double width, PlanColour c);
  // Text whose top left corner is (x, y), each font pixel scale x scale.
  void Text(int x, int y, std::string_view text, int scale, PlanColour c);
  static int TextWidth(std::string_view text, int scale);
  static constexpr int TextHeight(int scale) { return 7 * scale; }

 private:
  template <typename Keep>
  void ScanPolygon(const std::vector<PlanPoint>& corners, PlanColour c, Keep keep);

  int width_, height_;
  std::vector<uint8_t> rgb_;
};
