#include "render/things.h"

#include <algorithm>
#include <cmath>

#include "assets/assets.h"
#include "render/render.h"
#include "render/wall_draw.h"
#include "world/viewer.h"
#include "world/world.h"

namespace {

// A real as a whole number within +-2^30, for the bounds of a loop: NaN gives 0.
int32_t Whole(double x) {
  if (!(x == x)) return 0;
  constexpr double Far = 1073741824.0;
  return static_cast<int32_t>(x < -Far ? -Far : x > Far ? Far : x);
}

int32_t CeilWhole(double x) { return Whole(std::ceil(x)); }

// A thing's picture on the screen: columns [Left, Right) and rows [Top,
// Bottom) as reals, at Depth.
struct ThingPicture {
  double Left, Right, Top, Bottom;
  float Depth;
};

float DepthOf(const Renderer& r, const Thing& t) {
  const Viewer& v = *r.TheViewer;
  const float vx = static_cast<float>(int32_t{t.X} - v.PlayerX);
  const float vy = static_cast<float>(int32_t{v.PlayerY} - t.Y);
  return static_cast<float>(static_cast<double>(vy) * r.ViewCos - static_cast<double>(vx) * r.ViewSin + 1.0);
}

ThingPicture Project(const Renderer& r, const Thing& t, float depth) {
  const Viewer& v = *r.TheViewer;
  const ViewGeometry& g = r.Geometry;
  const float vx = static_cast<float>(int32_t{t.X} - v.PlayerX);
  const float vy = static_cast<float>(int32_t{v.PlayerY} - t.Y);
  const float across = static_cast<float>(static_cast<double>(vy) * r.ViewSin + static_cast<double>(vx) * r.ViewCos);
  const double scale = g.FocalScale / static_cast<double>(depth);
  const double centre = across * scale + g.CentreX;
  const double half = t.Size * 0.5 * scale;
  const int32_t feet = int32_t{v.PlayerZ} + 32 - r.TheWorld->Rooms[t.Room].Floor;  // below the eye
  const double horizon = g.HorizonRow - g.PitchRows(v.Pitch);
  return {centre - half, centre + half, (feet - t.Size) * scale + horizon, feet * scale + horizon, depth};
}

// The texel of the picture's 64 at a pixel whose centre lies at `at` in [from, to).
int Texel(double at, double from, double to) {
  const int32_t texel = Whole(std::floor((at - from) / (to - from) * 64.0));
  return std::clamp(texel, 0, 63);
}

void DrawThing(Renderer& r, int number, const ThingPicture& pic, const ThingWindow& w) {
  const Thing& t = r.TheWorld->Things[number];
  const ViewGeometry& g = r.Geometry;
  const int32_t left = std::max({CeilWhole(pic.Left), int32_t{w.Left}, int32_t{g.ViewLeft}, r.StripLeft});
  const int32_t right = std::min({CeilWhole(pic.Right) - 1, int32_t{w.Right}, int32_t{g.ViewRight}, r.StripRight});
  const int32_t top = std::max({CeilWhole(pic.Top), int32_t{g.ViewTop}, r.BandTop});
  const int32_t bottom = std::min({CeilWhole(pic.Bottom) - 1, int32_t{g.ViewBottom}, r.BandBottom});
  if (left > right || top > bottom) return;
  const int level = LitLevel(Whole(std::nearbyint(g.ShadeScale * g.FocalScale / static_cast<double>(pic.Depth))),
                             r.TheWorld->Looks[t.Room].Light);
  const uint8_t* shade = r.TheAssets->ShadeTable + level * 255;
  const uint8_t* page = TexturePageOf(*r.TheAssets, t.Texture);
  const PickCode code = PickCodeOf(PickKind::Thing, t.Room, number + 1);
  const int16_t* tops = r.ThingWindowRows.data() + w.Rows;
  const int16_t* bottoms = tops + (w.Right - w.Left + 1);
  for (int32_t x = left; x <= right; ++x) {
    const int16_t open = tops[x - w.Left], shut = bottoms[x - w.Left];
    if (open >= shut) continue;
    const uint8_t* column = page + Texel(x, pic.Left, pic.Right) * 64;
    const int32_t y1 = std::max<int32_t>(top, open), y2 = std::min<int32_t>(bottom, shut);
    for (int32_t y = y1; y <= y2; ++y) {
      const uint8_t c = column[Texel(y, pic.Top, pic.Bottom)];
      if (c == 0) continue;
      *r.Store.At(x, y) = shade[c];
      if (r.Picks != nullptr) r.Picks->Row(y)[x] = code;
    }
  }
}

}  // namespace

void StartThings(Renderer& r) {
  r.ThingWindows.clear();
  r.ThingWindowRows.clear();
  r.RoomsWithThings.reset();
  const World& world = *r.TheWorld;
  for (int i = 0; i < world.ThingCount; ++i) r.RoomsWithThings.set(world.Things[i].Room);
}

void KeepThingWindow(Renderer& r, int16_t room, int16_t left, int16_t right) {
  if (!r.RoomsWithThings.test(static_cast<uint8_t>(room))) return;
  left = std::max<int16_t>(left, 0);
  right = std::min<int16_t>(right, static_cast<int16_t>(r.Geometry.Columns - 1));
  if (left > right) return;
  r.ThingWindows.push_back({room, left, right, static_cast<int32_t>(r.ThingWindowRows.size())});
  r.ThingWindowRows.insert(r.ThingWindowRows.end(), r.TopClip.begin() + left, r.TopClip.begin() + right + 1);
  r.ThingWindowRows.insert(r.ThingWindowRows.end(), r.BottomClip.begin() + left, r.BottomClip.begin() + right + 1);
}

void DrawThings(Renderer& r) {
  if (r.ThingWindows.empty()) return;
  const World& world = *r.TheWorld;
  r.ThingOrder.clear();
  for (size_t w = 0; w < r.ThingWindows.size(); ++w)
    for (int i = 0; i < world.ThingCount; ++i) {
      const Thing& t = world.Things[i];
      if (t.Room != r.ThingWindows[w].Room) continue;
      const float depth = DepthOf(r, t);
      if (depth >= NearestThing) r.ThingOrder.push_back({depth, static_cast<int16_t>(i), static_cast<int16_t>(w)});
    }
  // Far to near; a tie goes by the things' lines, then by the windows.
  std::sort(r.ThingOrder.begin(), r.ThingOrder.end(), [](const ThingDraw& a, const ThingDraw& b) {
    if (a.Depth != b.Depth) return a.Depth > b.Depth;
    if (a.Thing != b.Thing) return a.Thing < b.Thing;
    return a.Window < b.Window;
  });
  for (const ThingDraw& d : r.ThingOrder) {
    DrawThing(r, d.Thing, Project(r, world.Things[d.Thing], d.Depth), r.ThingWindows[static_cast<size_t>(d.Window)]);
  }
}
