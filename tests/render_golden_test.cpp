// Whole frames of the built-in level, pinned by checksum. Each was looked at
// as an image before it was pinned. The checksums belong to the data files of
// the current generator (tools/make_data: sixteen shade ramps, ceiling panels,
// riveted metal, brick, floor tiles and the wood page); a changed generator
// changes them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "render_fixture.h"
#include "test_support.h"

namespace {

struct GoldenView {
  const char* Name;
  View Where;
  int16_t Rooms;
  uint32_t Checksum;
};

class RenderGoldenTest : public ::testing::Test, public RenderScene {
 protected:
  void SetUp() override { ASSERT_TRUE(UseGeneratedData()); }

  void Draw(const GoldenView& v) {
    std::memset(FrameBuffer, 1, sizeof FrameBuffer);  // the screen as InitVideo leaves it
    PlaceViewer(v.Where);
    FallThenRender();
  }
};

TEST_F(RenderGoldenTest, FramesOfTheBuiltInLevel) {
  const GoldenView views[] = {
      // Room 5 towards room 2's metal wall, the lift to the left, room 3 to the right.
      {"start", {288, 288, 5, 0, 0, 20, 0}, 4, 0x5f3c6f26},
      // From room 6 east down the corridor into room 11.
      {"corridor", {480, 288, 6, 0, 5, 20, 192}, 3, 0xd5da9964},
      // From room 2 looking up at the lift's upper step, anchored at its lower edge.
      {"lift", {330, 96, 2, -60, 5, 0, 64}, 3, 0x8c00cb60},
      {"lift raised", {330, 96, 2, -60, 5, 3, 64}, 3, 0x283a0a89},
      // Looking down into the corner towards the lift over rooms 2 and 4.
      {"pitched", {288, 288, 5, 40, 0, 20, 32}, 5, 0x30e12500},
  };
  for (const GoldenView& v : views) {
    Draw(v);
    EXPECT_EQ(v.Rooms, renderer.RoomsDrawn) << v.Name;
    EXPECT_EQ(v.Checksum, FrameChecksum()) << v.Name;
  }
}

// The program's own first frame shows the same picture inside the view
// window, and a second run dumps the same bytes.
TEST_F(RenderGoldenTest, TheProgramsFirstFrameIsTheInProcessFrame) {
  const std::string dir = MakeDataDir(true);
  std::string dumps[2];
  for (std::string& dump : dumps) {
    const RunResult run = RunRoomwalk({"--headless", "--frames", "3", "--dump", "1", "--out", dir}, dir);
    ASSERT_EQ(0, run.ExitCode) << run.Err;
    dump = ReadFile(dir + "/frame-000001.raw");
    ASSERT_EQ(static_cast<size_t>(FrameBufferSize), dump.size());
  }
  EXPECT_EQ(dumps[0], dumps[1]);
  Draw({"first pass", {288, 288, 5, 0, 0, 19, 0}, 4, 0});  // the lift has moved once
  for (int y = ClassicGeometry.ViewTop; y <= ClassicGeometry.ViewBottom; ++y)
    for (int x = ClassicGeometry.ViewLeft; x <= ClassicGeometry.ViewRight; ++x)
      ASSERT_EQ(static_cast<uint8_t>(dumps[0][y * ScreenWidth + x]), Pixel(x, y)) << x << "," << y;
}

}  // namespace
