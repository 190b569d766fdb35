// Levels other than the built-in one drawn by the engine: the second level's
// golden frames, and whole frames equal to the literal transcription of the
// renderer on it and on small levels that differ from the built-in one in
// every way a file allows. Setting ROOMWALK_GOLDEN_PNG to a directory writes
// each golden view there as a PNG, to look at before pinning it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "level_samples.h"
#include "platform/png/png_image.h"
#include "render_fixture.h"
#include "render_reference.h"
#include "world/level.h"
#include "world/level_file.h"

namespace {

struct LevelView {
  int16_t X, Y, Room, Pitch, Z;
  uint8_t Angle;
  int16_t LiftFloors[2];  // of the level's first two lifts
};

class LevelRenderTest : public ::testing::Test, public RenderScene {
 protected:
  void SetUp() override { ASSERT_TRUE(UseGeneratedData()); }

  void Use(const std::string& text, const std::string& name) {
    LevelError error;
    ASSERT_TRUE(ReadLevel(text, name, level_, error)) << error.Text();
    ASSERT_LE(HighestTextureNumber(level_), assets.TextureCount);
    UseLevel(level_);
    CompleteWallLengths(world);
  }

  void UseFile(const char* name) { Use(ReadFile(std::string(ROOMWALK_SOURCE_DIR) + "/levels/" + name), name); }

  void Place(const LevelView& v) {
    PlaceViewer({v.X, v.Y, v.Room, v.Pitch, v.Z, v.LiftFloors[0], v.Angle});
    if (world.MoverCount > 1) world.Rooms[world.Movers[1].Room].Floor = v.LiftFloors[1];
  }

  void ExpectSameFrame(const LevelView& v) {
    std::vector<uint8_t> before(FrameBuffer, FrameBuffer + FrameBufferSize);
    Place(v);
    FallThenRender();
    const int16_t z = viewer.PlayerZ;
    std::vector<uint8_t> engine(FrameBuffer, FrameBuffer + FrameBufferSize);
    std::memcpy(FrameBuffer, before.data(), FrameBufferSize);
    Place(v);
    literal_render::RenderFrame(lit_, world, viewer, assets, FrameBuffer);
    const literal_render::State& lit = lit_;
    SCOPED_TRACE(::testing::Message() << level_.Source << ": X " << v.X << " Y " << v.Y << " room " << v.Room
                                      << " angle " << int{v.Angle} << " pitch " << v.Pitch << " Z " << v.Z);
    ASSERT_EQ(viewer.PlayerZ, z);
    ASSERT_EQ(renderer.RoomsDrawn, lit.RoomsDrawn);
    ASSERT_EQ(0, std::memcmp(renderer.TopClip.data(), lit.TopClip, sizeof lit.TopClip));
    ASSERT_EQ(0, std::memcmp(renderer.BottomClip.data(), lit.BottomClip, sizeof lit.BottomClip));
    ASSERT_EQ(0, std::memcmp(engine.data(), FrameBuffer, FrameBufferSize));
    ++compared_;
  }

  // Every room's middle (the mean of its vertices), at every 11th angle.
  void SweepRooms(std::initializer_list<int16_t> pitches) {
    for (int r = 1; r <= world.RoomCount; ++r) {
      const Room& room = world.Rooms[r];
      int64_t x = 0, y = 0, vx = room.X, vy = room.Y;
      for (int i = room.FirstWall; i <= room.LastWall; ++i) {
        x += vx;
        y += vy;
        vx += world.Walls[i].DX;
        vy += world.Walls[i].DY;
      }
      const int n = room.LastWall - room.FirstWall + 1;
      for (int16_t pitch : pitches)
        for (int angle = r % 11; angle < 256; angle += 11)
          ExpectSameFrame({static_cast<int16_t>(x / n),
                           static_cast<int16_t>(y / n),
                           static_cast<int16_t>(r),
                           pitch,
                           room.Floor,
                           static_cast<uint8_t>(angle),
                           {world.Rooms[world.Movers[0].Room].Floor, 40}});
    }
  }

  Level level_;
  literal_render::State lit_;
  int compared_ = 0;
};

struct Golden {
  const char* Name;
  LevelView Where;
  int16_t Rooms;
  uint32_t Checksum;
};

TEST_F(LevelRenderTest, FramesOfOctagonCourt) {
  UseFile("octagon-court.level");
  const Golden views[] = {
      // The start: down the long hall through five bays to the lift's wall.
      {"hall", {4000, 4000, 1, 0, 0, 64, {0, 0}}, 9, 0xc67712af},
      // The stairs north from the court, climbing to the landing.
      {"stairs", {4000, 4200, 1, 0, 0, 128, {0, 0}}, 8, 0x53549495},
      // At the edge of the pit, looking down into it and across to the ledge.
      {"pit", {4000, 3720, 1, 40, 0, 0, {0, 0}}, 4, 0x0447b690},
      // From the lobby up into the east lift, its floor half way.
      {"lift", {4640, 4300, 21, -20, 0, 128, {0, 50}}, 3, 0x8d9a36d2},
      // The hexagonal chamber, looking north to the ledge and the court.
      {"chamber", {4000, 2950, 26, 0, -32, 128, {0, 0}}, 13, 0xc734a7cd},
  };
  const char* dir = std::getenv("ROOMWALK_GOLDEN_PNG");
  for (const Golden& v : views) {
    std::memset(FrameBuffer, 1, sizeof FrameBuffer);
    Place(v.Where);
    FallThenRender();
    std::string problem;
    if (dir != nullptr) {
      EXPECT_TRUE(WriteFramePng(std::string(dir) + "/octagon-" + v.Name + ".png", FrameBuffer, ScreenWidth,
                                ScreenHeight, assets.Palette, problem))
          << problem;
    }
    EXPECT_EQ(v.Rooms, renderer.RoomsDrawn) << v.Name;
    EXPECT_EQ(v.Checksum, FrameChecksum()) << v.Name << std::hex << " 0x" << FrameChecksum();
  }
}

TEST_F(LevelRenderTest, OctagonCourtEqualsTheLiteralLoops) {
  UseFile("octagon-court.level");
  SweepRooms({0, -35, 50});
  for (int16_t lift = 0; lift <= 96; lift += 12) ExpectSameFrame({4640, 4300, 21, -20, 0, 128, {0, lift}});
  EXPECT_GT(compared_, 1500);
}

TEST_F(LevelRenderTest, SmallLevelsEqualTheLiteralLoops) {
  Use(TwoRooms, "two.level");
  SweepRooms({0, -60, 70});
  Use(Extremes, "extremes.level");
  SweepRooms({0, 90});
  // Below, between and above the extreme floors, and far outside the rooms.
  for (int16_t z : {-8192, -8100, 0, 8191, 16000})
    for (int angle = 0; angle < 256; angle += 23) {
      ExpectSameFrame({16000, 383, 1, 0, z, static_cast<uint8_t>(angle), {0, -8100}});
      ExpectSameFrame({16000, 900, 2, -30, z, static_cast<uint8_t>(angle), {8000, -8192}});
    }
  Use(LargestLevelText(), "largest.level");
  SweepRooms({0});
  EXPECT_GT(compared_, 2000);
}

}  // namespace
