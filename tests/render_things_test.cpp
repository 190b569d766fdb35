// Things: a picture in view, one behind a solid wall (hidden), one seen
// through a portal (cut at its edges) and with a transparent part, one behind
// another (far to near), at detail 1, 2 and 4, on a wide screen, and on 1
// and 4 threads. The
// far thing's page is clear (colour 0) in a stripe of texel rows 48 to 55.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "render/pick_map.h"
#include "render/render_pool.h"
#include "render/view_geometry.h"
#include "render_fixture.h"
#include "world/level_file.h"

namespace {

// The viewer's room 1 in the south, room 2 in the north, a portal between
// them from x 192 to 320 on the line y 512 and solid wall beside it. The
// viewer stands at (256, 900) looking north.
constexpr const char* TwoHalls =
    "roomwalk-level 2\n"
    "start 256 900 1 0\n"
    "room 0 300 3 4\n"
    "wall 0 512 0 3\n"
    "wall 192 512 2 3\n"
    "wall 320 512 0 3\n"
    "wall 512 512 0 3\n"
    "wall 512 1024 0 3\n"
    "wall 0 1024 0 3\n"
    "room 0 300 3 4\n"
    "wall 0 0 0 3\n"
    "wall 512 0 0 3\n"
    "wall 512 512 0 3\n"
    "wall 320 512 1 3\n"
    "wall 192 512 0 3\n"
    "wall 0 512 0 3\n"
    "thing 200 700 1 6\n"      // near, in the viewer's room: colour 230
    "thing 256 300 2 5 256\n"  // far, wider than the portal: 220 with a clear stripe
    "thing 100 200 2 7\n";     // behind the solid wall: 240

constexpr uint8_t Near = 230, Far = 220, Hidden = 240, Undrawn = 255;

class ThingsTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    for (int n = 0; n < 4; ++n) table_[n] = pages_[n];
    for (int v = 0; v < 64; ++v)
      for (int u = 0; u < 64; ++u) {
        things_[0][u * 64 + v] = v >= 48 && v < 56 ? 0 : Far;
        things_[1][u * 64 + v] = Near;
        things_[2][u * 64 + v] = Hidden;
      }
    for (int n = 0; n < 3; ++n) table_[4 + n] = things_[n];
    assets.TexturePages = table_;
    assets.TextureCount = 7;
    Level level;
    LevelError error;
    ASSERT_TRUE(ReadLevel(TwoHalls, "things.level", level, error)) << error.Text();
    UseLevel(level);
    CompleteWallLengths(world);
  }

  struct Picture {
    ViewGeometry Geometry;
    std::vector<uint8_t> Bytes;
    uint8_t At(int x, int y) const { return Bytes[static_cast<size_t>(y) * Geometry.Columns + x]; }
    int CountOf(uint8_t colour) const { return static_cast<int>(std::count(Bytes.begin(), Bytes.end(), colour)); }
    bool ColumnHas(int x, uint8_t colour) const {
      for (int y = Geometry.ViewTop; y <= Geometry.ViewBottom; ++y)
        if (At(x, y) == colour) return true;
      return false;
    }
  };

  Picture Draw(int detail, int threads = 1, bool wide = false) {
    const int columns = wide ? WidthForAspect(detail, 16, 9) : ClassicColumns * detail;
    Picture p{GeometryFor(columns, ClassicRows * detail), {}};
    p.Bytes.assign(static_cast<size_t>(p.Geometry.Columns) * p.Geometry.Rows, Undrawn);
    Renderer r(p.Geometry);
    RenderPool bands;
    bands.SetThreads(threads);
    bands.Render(r, world, viewer, assets,
                 Frame{p.Bytes.data(), p.Geometry.Columns, p.Geometry.Rows, p.Geometry.Columns});
    return p;
  }

  // The screen column of a point of the ground ahead of the viewer.
  static double ColumnOf(const ViewGeometry& g, double x, double y, double fromX, double fromY) {
    return (x - fromX) / (fromY - y + 1) * g.FocalScale + g.CentreX;
  }

  uint8_t* table_[7] = {};
  uint8_t things_[3][TexturePageSize] = {};
};

TEST_F(ThingsTest, AThingIsDrawnInViewAndNoneOfItBehindASolidWall) {
  for (const int detail : {1, 2, 4}) {
    SCOPED_TRACE(detail);
    const Picture p = Draw(detail);
    const ViewGeometry& g = p.Geometry;
    EXPECT_GT(p.CountOf(Near), 0);
    EXPECT_EQ(p.CountOf(Hidden), 0) << "behind the solid wall beside the portal";
    // Without the wall in the way it shows: the same thing moved into the viewer's room.
    world.Things[2].Room = 1;
    world.Things[2].Y = 600;
    EXPECT_GT(Draw(detail).CountOf(Hidden), 0);
    world.Things[2] = level.Things[2];
    // Upright on the floor, 64 high and 64 wide, 201 units ahead: the eye is
    // 32 above its feet.
    const double scale = g.FocalScale / 201.0;
    const int centre = static_cast<int>(ColumnOf(g, 200, 700, 256, 900));
    const auto row = [&](double up) { return static_cast<int>(g.HorizonRow - up * scale); };
    EXPECT_EQ(p.At(centre, row(0)), Near);
    EXPECT_EQ(p.At(centre, row(-31)), Near);
    EXPECT_EQ(p.At(centre, row(31)), Near);
    EXPECT_NE(p.At(centre, row(-33) + 1), Near) << "on the floor, not below it";
    EXPECT_NE(p.At(centre, row(33) - 1), Near) << "64 high";
    EXPECT_NE(p.At(centre + static_cast<int>(33 * scale) + 1, row(0)), Near) << "as wide as it is high";
    EXPECT_EQ(p.At(centre + static_cast<int>(31 * scale), row(0)), Near);
  }
}

TEST_F(ThingsTest, AThingSeenThroughAPortalIsCutAtItsEdgesAndIsClearWhereItsColourIs0) {
  for (const int detail : {1, 2, 4}) {
    SCOPED_TRACE(detail);
    const Picture p = Draw(detail);
    const ViewGeometry& g = p.Geometry;
    const double portalLeft = ColumnOf(g, 192, 512, 256, 900), portalRight = ColumnOf(g, 320, 512, 256, 900);
    const double thingLeft = ColumnOf(g, 128, 300, 256, 900), thingRight = ColumnOf(g, 384, 300, 256, 900);
    const double nearRight = ColumnOf(g, 232, 700, 256, 900);
    ASSERT_LT(thingLeft, portalLeft);
    ASSERT_GT(thingRight, portalRight);
    // The far thing's rows: its feet 32 below the eye, 601 units ahead.
    const double scale = g.FocalScale / 601.0;
    const double top = g.HorizonRow - 224 * scale, bottom = g.HorizonRow + 32 * scale;
    const int stripe = static_cast<int>(top + (bottom - top) * 52 / 64),
              solid = static_cast<int>(top + (bottom - top) * 40 / 64);
    int shown = 0;
    for (int x = g.ViewLeft; x < g.ViewRight; ++x) {
      const bool outside = x < portalLeft - 1 || x > portalRight + 1;
      ASSERT_FALSE(outside && p.ColumnHas(x, Far)) << "cut at the portal, column " << x;
      if (x <= nearRight + 1 || x >= portalRight - 1) continue;
      ASSERT_EQ(p.At(x, solid), Far) << "seen through the portal, column " << x;
      ASSERT_NE(p.At(x, stripe), Far) << "clear where its colour is 0, column " << x;
      ++shown;
    }
    EXPECT_GT(shown, 40 * detail);
  }
}

TEST_F(ThingsTest, ANearThingHidesAFarOneWhateverTheirLines) {
  for (const bool swapped : {false, true}) {
    if (swapped) std::swap(world.Things[0], world.Things[1]);
    for (const int detail : {1, 2, 4}) {
      SCOPED_TRACE(detail);
      const Picture p = Draw(detail);
      const ViewGeometry& g = p.Geometry;
      // Inside the portal and inside the near thing: the near one shows, and
      // the far one above it.
      const int x = static_cast<int>(ColumnOf(g, 192, 512, 256, 900)) + 3 * detail;
      EXPECT_EQ(p.At(x, g.HorizonRow), Near);
      EXPECT_TRUE(p.ColumnHas(x, Far));
    }
  }
}

TEST_F(ThingsTest, EveryThreadCountDrawsTheSameThings) {
  for (const int detail : {1, 2, 4}) {
    SCOPED_TRACE(detail);
    const Picture one = Draw(detail, 1);
    EXPECT_GT(one.CountOf(Near), 0);
    EXPECT_GT(one.CountOf(Far), 0);
    EXPECT_EQ(Draw(detail, 4).Bytes, one.Bytes);
    viewer.Angle = 7;
    viewer.Pitch = -9;
    EXPECT_EQ(Draw(detail, 4).Bytes, Draw(detail, 1).Bytes) << "turned and looking up";
    viewer = StartViewer(level);
    const Picture wide = Draw(detail, 1, true);
    EXPECT_GT(wide.CountOf(Near), 0);
    EXPECT_EQ(Draw(detail, 4, true).Bytes, wide.Bytes) << "on a wide screen";
  }
}

TEST_F(ThingsTest, AWorldWithoutThingsDrawsAsBefore) {
  const Picture with = Draw(1);
  world.ThingCount = 0;
  const Picture without = Draw(1);
  EXPECT_EQ(without.CountOf(Near) + without.CountOf(Far) + without.CountOf(Hidden), 0);
  for (size_t i = 0; i < with.Bytes.size(); ++i)
    ASSERT_TRUE(with.Bytes[i] == Near || with.Bytes[i] == Far || with.Bytes[i] == without.Bytes[i]) << i;
}

}  // namespace

namespace {

// The pick map names a thing where its colours show, and what lies behind
// it where its page is clear; the frame is the same with the map or without.
TEST_F(ThingsTest, ThePickMapNamesAThingWhereItShows) {
  for (const int detail : {1, 2}) {
    SCOPED_TRACE(detail);
    const ViewGeometry g = GeometryFor(ClassicColumns * detail, ClassicRows * detail);
    std::vector<uint8_t> picked(static_cast<size_t>(g.Columns) * g.Rows, Undrawn);
    Renderer r(g);
    PickMap picks;
    FitPickMap(r, picks);
    RenderFrame(r, world, viewer, assets, Frame{picked.data(), g.Columns, g.Rows, g.Columns}, nullptr, &picks);
    const Picture plain = Draw(detail);
    EXPECT_EQ(picked, plain.Bytes);
    int near = 0, far = 0;
    for (int y = g.ViewTop; y <= g.ViewBottom; ++y)
      for (int x = g.ViewLeft; x < g.ViewRight; ++x) {
        const uint8_t c = picked[static_cast<size_t>(y) * g.Columns + x];
        const PickedSurface s = picks.At(x, y);
        if (c == Near) {
          ASSERT_EQ(s, (PickedSurface{PickKind::Thing, 0, 1})) << x << "," << y;
          ++near;
        } else if (c == Far) {
          ASSERT_EQ(PickText(s), "thing 2") << x << "," << y;
          ++far;
        } else {
          ASSERT_NE(s.Kind, PickKind::Thing) << "clear or beside it: " << x << "," << y;
        }
      }
    EXPECT_GT(near, 0);
    EXPECT_GT(far, 0);
  }
}

}  // namespace
