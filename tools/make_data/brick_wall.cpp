// Courses of red bricks in running bond. Three bricks fill a course of 64,
// and every other course is shifted by half a brick.
#include "hash_noise.h"
#include "palette.h"
#include "textures.h"

namespace {

constexpr int CourseHeight = 8;
constexpr int BrickStart[3] = {0, 21, 42};
constexpr int BrickEnd[3] = {21, 42, 64};
constexpr int HalfBrick = 11;
constexpr uint32_t Seed = 0x33u;

struct BrickAt {
  int Course, Index, X, Width;
};

// The shift is subtracted and PageSize added before the modulo, since u - 11 can be negative and
// C++ would keep the sign. At u = 5 in course 1, p is (5 - 11 + 64) % 64 = 58, so the texel is 16
// columns into brick 2, which is 22 wide.
BrickAt FindBrick(int u, int v) {
  BrickAt b{};
  b.Course = v / CourseHeight;
  const int p = (u - (b.Course % 2) * HalfBrick + PageSize) % PageSize;
  b.Index = p < BrickEnd[0] ? 0 : (p < BrickEnd[1] ? 1 : 2);
  b.X = p - BrickStart[b.Index];
  b.Width = BrickEnd[b.Index] - BrickStart[b.Index];
  return b;
}

uint8_t BrickTexel(int u, int v) {
  const BrickAt b = FindBrick(u, v);
  const int row = v % CourseHeight;
  const int grain = (TiledFractal(u, v, 16, 2, Seed) - 128) / 48;
  if (row == 0 || b.X == 0) return RampColour(Stone, 8 + grain / 2);
  // Hashing course and index, not the texel, gives a whole brick one ramp and base shade of 9 to
  // 11. The % 7 test comes first, so it wins when both match.
  const uint32_t h = Hash(static_cast<uint32_t>(b.Course), static_cast<uint32_t>(b.Index), Seed);
  const int ramp = h % 7 == 0 ? DarkWood : (h % 5 == 1 ? Terracotta : BrickRed);
  int shade = 10 + static_cast<int>((h >> 8) % 3) - 1 + grain;
  if (row == 1) shade += 2;
  if (row == CourseHeight - 1) shade -= 2;
  if (b.X == 1) shade += 1;
  if (b.X == b.Width - 1) shade -= 1;
  return RampColour(ramp, shade);
}

}  // namespace

TexturePage MakeBrickWall() {
  return PaintPage([](int u, int v) { return BrickTexel(u, v); });
}
