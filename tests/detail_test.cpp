// Finer detail and widescreen frames against the classic frame: a recorded
// walk drawn at detail 2 and 4 shows the same view (the same surface at each
// classic pixel, and the classic colour at nearly every one of them), a
// widescreen frame holds the 4:3 frame of its detail in its middle, and the
// text rows are the classic rows enlarged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/assets.h"
#include "hosts/script/script.h"
#include "render/view_geometry.h"
#include "script_platform.h"
#include "shell/engine.h"
#include "test_support.h"

namespace {

constexpr int32_t WalkPasses = 240;
constexpr int SampleEvery = 20;  // passes between the frames compared

Script BuiltInWalk() {
  std::string error;
  std::optional<Script> script =
      ParseScript(ReadFile(std::string(ROOMWALK_SOURCE_DIR) + "/tests/walks/builtin.walk"), error);
  EXPECT_TRUE(script) << error;
  return script.value_or(Script{});
}

// Every frame of the built-in walk on a screen of the given geometry.
std::vector<std::vector<uint8_t>> WalkFrames(const std::string& dataDir, const ViewGeometry& geometry) {
  ScriptPlatform platform(BuiltInWalk(), WalkPasses);
  Engine engine(platform, BuiltInLevel(), dataDir, geometry);
  ::testing::internal::CaptureStdout();
  const RunOutcome outcome = engine.RunProgram();
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(outcome.ExitCode, 0) << outcome.ConsoleText;
  return platform.Frames;
}

// A data folder whose texture pages are each one flat colour (texture n is
// colour 10 n) and whose shade table shows every colour as itself: a pixel
// then tells which texture, so which wall, floor or ceiling, it shows.
std::string SurfaceNamingData() {
  const std::string dir = MakeDataDir(false);
  const std::string walls = ReadFile(dir + "/MYWALLS.DAT");
  std::string flat(walls.size(), '\0');
  for (size_t page = 0; page < walls.size() / TexturePageSize; ++page)
    for (uint32_t i = 0; i < TexturePageSize; ++i)
      flat[page * TexturePageSize + i] = static_cast<char>(10 * (page + 1));
  WriteFile(dir + "/MYWALLS.DAT", flat);
  std::string shades(ShadeTableSize, '\0');
  for (uint32_t i = 0; i < ShadeTableSize; ++i) shades[i] = static_cast<char>(i % ShadeLevels);
  WriteFile(dir + "/SHADES.DAT", shades);  // written after the palette: not stale
  return dir;
}

// The share of the classic view window's pixels whose colour the finer frame
// shows at the classic pixel's corner.
double SampledAgreement(const std::vector<uint8_t>& classic, const std::vector<uint8_t>& fine, int detail) {
  const ViewGeometry& g = ClassicGeometry;
  const int fineWidth = ClassicColumns * detail;
  int same = 0, all = 0;
  for (int y = g.ViewTop; y <= g.ViewBottom; ++y)
    for (int x = g.ViewLeft; x < g.ClipResetColumns; ++x) {
      ++all;
      same += classic[y * ClassicColumns + x] == fine[(y * detail) * fineWidth + x * detail];
    }
  return static_cast<double>(same) / all;
}

class DetailTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string data = MakeDataDir(true);
    for (int detail : {1, 2, 4})
      Frames(detail) = WalkFrames(data, GeometryFor(ClassicColumns * detail, ClassicRows * detail));
  }
  static std::vector<std::vector<uint8_t>>& Frames(int detail) {
    static std::vector<std::vector<uint8_t>> frames[5];
    return frames[detail];
  }
};

TEST_F(DetailTest, SamplingEveryNthPixelGivesTheClassicFrameOnNearlyEveryPixel) {
  for (int detail : {2, 4}) {
    ASSERT_EQ(Frames(detail).size(), Frames(1).size());
    for (size_t pass = SampleEvery - 1; pass < Frames(1).size(); pass += SampleEvery)
      EXPECT_GT(SampledAgreement(Frames(1)[pass], Frames(detail)[pass], detail), 0.85)
          << "detail " << detail << ", pass " << pass + 1;
  }
}

TEST_F(DetailTest, EachClassicPixelShowsTheSameSurface) {
  const std::string data = SurfaceNamingData();
  const std::vector<std::vector<uint8_t>> classic = WalkFrames(data, ClassicGeometry);
  for (int detail : {2, 4}) {
    const std::vector<std::vector<uint8_t>> fine =
        WalkFrames(data, GeometryFor(ClassicColumns * detail, ClassicRows * detail));
    ASSERT_EQ(fine.size(), classic.size());
    for (size_t pass = SampleEvery - 1; pass < classic.size(); pass += SampleEvery)
      EXPECT_GT(SampledAgreement(classic[pass], fine[pass], detail), 0.98)
          << "detail " << detail << ", pass " << pass + 1;
  }
}

TEST_F(DetailTest, TheTextRowsAreTheClassicRowsEnlarged) {
  for (int detail : {2, 4}) {
    const std::vector<uint8_t>& classic = Frames(1).back();
    const std::vector<uint8_t>& fine = Frames(detail).back();
    const int fineWidth = ClassicColumns * detail;
    for (int y = ClassicGeometry.CreditRow1; y < ClassicRows; ++y)
      for (int x = 0; x < ClassicColumns; ++x)
        for (int dy = 0; dy < detail; ++dy)
          for (int dx = 0; dx < detail; ++dx)
            ASSERT_EQ(fine[(y * detail + dy) * fineWidth + x * detail + dx], classic[y * ClassicColumns + x])
                << "detail " << detail << " at classic (" << x << ", " << y << ")";
  }
}

TEST_F(DetailTest, TheMiddleOfAWidescreenFrameIsTheFourByThreeFrame) {
  const int width = WidthForAspect(2, 16, 9);
  ASSERT_EQ(width, 854);
  const std::vector<std::vector<uint8_t>> wide = WalkFrames(MakeDataDir(true), GeometryFor(width, 400));
  const std::vector<std::vector<uint8_t>>& narrow = Frames(2);
  ASSERT_EQ(wide.size(), narrow.size());
  const ViewGeometry g = GeometryFor(640, 400);
  const int offset = (width - 640) / 2;
  for (size_t pass = SampleEvery - 1; pass < wide.size(); pass += SampleEvery) {
    int same = 0, all = 0;
    for (int y = g.ViewTop; y <= g.ViewBottom; ++y)
      for (int x = g.ViewLeft; x < g.ClipResetColumns; ++x) {
        ++all;
        same += narrow[pass][y * 640 + x] == wide[pass][y * width + x + offset];
      }
    EXPECT_GT(static_cast<double>(same) / all, 0.94) << "pass " << pass + 1;
  }
}

TEST(ScreenGeometryTest, DetailAndWidthScaleTheClassicLayout) {
  const ViewGeometry g = GeometryFor(854, 400);
  EXPECT_EQ(g.Detail, 2);
  EXPECT_EQ(g.CentreX, 427);
  EXPECT_EQ(g.ViewLeft, 30);
  EXPECT_EQ(g.ViewRight, 854 - 30);
  EXPECT_EQ(g.ViewTop, 30);
  EXPECT_EQ(g.ViewBottom, 311);  // the last row of classic row 155
  EXPECT_EQ(g.HorizonRow, 170);
  EXPECT_EQ(g.FocalScale, 580);
  EXPECT_EQ(g.StatusRow, 384);
  EXPECT_EQ(g.PitchRows(-7), -14);
  // A height between two details keeps the lower one, its extra rows below.
  EXPECT_EQ(GeometryFor(1920, 1080).Detail, 5);
}

}  // namespace
