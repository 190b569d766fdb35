// A seeded run of mutated level files: the reader must refuse or accept each
// without crashing, and every file it accepts must keep the promises that the
// movement and the renderer rely on. The run is bounded and repeatable.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fuzz/level_checks.h"
#include "level_samples.h"
#include "platform/controls.h"
#include "render_fixture.h"
#include "test_support.h"
#include "world/level.h"
#include "world/level_file.h"
#include "world/movement.h"
#include "world/world.h"
#include "world/world_step.h"

namespace fs = std::filesystem;

namespace {

// A final newline adds no empty last element, so "a\nb\n" and "a\nb" both give two lines. Text
// that isn't empty gives at least one line, which Edit needs before it draws a line index.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Each line gets its newline back, so an edit that goes through Lines and Join also ends a last
// line that had none.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : random_(seed) {}

  std::string Mutate(const std::string& seed) {
    std::string text = seed;
    // One to three edits, each made on the result of the one before, so damage can pile up in one
    // file.
    const int edits = 1 + Below(3);
    for (int e = 0; e < edits; ++e) text = Edit(text);
    return text;
  }

 private:
  // Gives 0 to n - 1. n must be above zero, or the remainder divides by zero.
  int Below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }

  std::string Number() {
    static const char* const Edges[] = {"0",     "1",    "-1",    "2",    "3",     "255",   "256", "16383",
                                        "16384", "8191", "-8192", "8192", "-8193", "96",    "-0",  "99999999999",
                                        "192",   "384",  "11",    "12",   "65535", "-32768"};
    if (Below(3) == 0) return std::to_string(Below(40000) - 20000);
    return Edges[Below(sizeof Edges / sizeof *Edges)];
  }

  std::string Edit(const std::string& text) {
    if (text.empty()) return Number();
    std::vector<std::string> lines = Lines(text);
    const size_t n = lines.size();
    switch (Below(8)) {
      case 0: {  // one byte, often one that means something here
        std::string t = text;
        static const char Bytes[] = "0123456789- \t\n#\r-";
        t[static_cast<size_t>(Below(static_cast<int>(t.size())))] =
            Below(4) == 0 ? static_cast<char>(Below(256)) : Bytes[Below(sizeof Bytes - 1)];
        return t;
      }
      case 1: {  // a few bytes gone
        std::string t = text;
        const size_t at = static_cast<size_t>(Below(static_cast<int>(t.size())));
        return t.erase(at, static_cast<size_t>(1 + Below(8)));
      }
      case 2:
        lines.insert(lines.begin() + Below(static_cast<int>(n)),
                     lines[static_cast<size_t>(Below(static_cast<int>(n)))]);
        return Join(lines);
      case 3:
        lines.erase(lines.begin() + Below(static_cast<int>(n)));
        return Join(lines);
      case 4:
        std::swap(lines[static_cast<size_t>(Below(static_cast<int>(n)))],
                  lines[static_cast<size_t>(Below(static_cast<int>(n)))]);
        return Join(lines);
      case 5:
      case 6: {  // one field of one line becomes another number
        std::string& line = lines[static_cast<size_t>(Below(static_cast<int>(n)))];
        std::vector<size_t> starts;
        for (size_t i = 0; i < line.size(); ++i)
          if (line[i] != ' ' && (i == 0 || line[i - 1] == ' ')) starts.push_back(i);
        if (starts.size() < 2) return Join(lines);
        const size_t s = starts[1 + static_cast<size_t>(Below(static_cast<int>(starts.size() - 1)))];
        const size_t e = std::min(line.find(' ', s), line.size());
        line.replace(s, e - s, Number());
        return Join(lines);
      }
      default: {  // a line of some kind where it may or may not belong
        static const char* const Kinds[] = {"wall", "room", "lift", "start", "title", "roomwalk-level"};
        std::string line = Kinds[Below(6)];
        for (int f = Below(6); f > 0; --f) line += " " + Number();
        lines.insert(lines.begin() + Below(static_cast<int>(n) + 1), line);
        return Join(lines);
      }
    }
  }

  std::mt19937 random_;
};

// What the movement and the renderer take for granted, checked on the level
// as loaded, without the reader's help.
void ExpectSound(const Level& level) {
  ASSERT_GE(level.RoomCount, 1);
  ASSERT_LE(level.RoomCount, MaxRooms);
  ASSERT_LE(level.WallCount, MaxWalls);
  // The first wall index not yet claimed by a room. Rooms must take the walls in order without gap
  // or overlap, and the check against WallCount after the loop shows that none is left over.
  int next = 0;
  for (int r = 1; r <= level.RoomCount; ++r) {
    const Room& room = level.Rooms[r];
    ASSERT_EQ(room.FirstWall, next) << "room " << r;
    ASSERT_GE(room.LastWall - room.FirstWall, 2) << "room " << r;
    next = room.LastWall + 1;
    int64_t x = room.X, y = room.Y;
    ASSERT_TRUE(room.CeilingTexture >= 1 && room.FloorTexture >= 1);
    for (int i = room.FirstWall; i <= room.LastWall; ++i) {
      const Wall& w = level.Walls[i];
      const Wall& after = level.Walls[i == room.LastWall ? room.FirstWall : i + 1];
      ASSERT_TRUE(w.DX != 0 || w.DY != 0);
      // The cross product of a wall and the one after it: (192, 0) then (0, 192) gives 36864, a
      // turn the right way, while (0, -192) gives -36864 and fails. Zero, a wall going straight
      // on, is allowed.
      ASSERT_GE(int64_t{w.DX} * after.DY - int64_t{w.DY} * after.DX, 0) << "room " << r << " wall " << i;
      ASSERT_LE(w.NextRoom, level.RoomCount);
      ASSERT_NE(w.NextRoom, r);
      ASSERT_GE(w.Texture, 1);
      // Tested before x and y move on, while they are still this wall's first corner. For a wall
      // (192, 0) from (0, 0), a start at (96, 96) gives 18432; a start on the wall's line gives 0
      // and counts as outside.
      const bool inside = int64_t{w.DX} * (level.StartY - y) - int64_t{w.DY} * (level.StartX - x) > 0;
      if (r == level.StartRoom) {
        ASSERT_TRUE(inside) << "the start lies outside its room";
      }
      x += w.DX;
      y += w.DY;
      ASSERT_TRUE(x >= 0 && x <= 16383 && y >= 0 && y <= 16383);
    }
    // The walls' steps must add up to zero, so that the room's outline closes.
    ASSERT_EQ(x, room.X);
    ASSERT_EQ(y, room.Y);
  }
  ASSERT_EQ(next, level.WallCount);
  ASSERT_TRUE(level.StartRoom >= 1 && level.StartRoom <= level.RoomCount);
  for (int i = 0; i < level.MoverCount; ++i) {
    ASSERT_TRUE(level.Movers[i].Room >= 1 && level.Movers[i].Room <= level.RoomCount);
    ASSERT_LT(level.Movers[i].Low, level.Movers[i].High);
  }
}

class LevelMutationTest : public ::testing::Test, public RenderScene {
 protected:
  void SetUp() override {
    ASSERT_TRUE(UseGeneratedData());
    BuildTrigTables(trig_);
  }

  // A few passes of lifts, frames and steps on an accepted level.
  void Walk(const Level& next) {
    UseLevel(next);
    CompleteWallLengths(world);
    StartMovers(world);
    for (int pass = 0; pass < 3; ++pass) {
      MoveMovers(world);
      FallThenRender();
      // The headings are entries 0, 85 and 170, about a third of the byte's range apart, and the
      // steps grow from 40 to 110 to 180, so one walk tries several directions and lengths.
      viewer.HeadingSin = trig_.SinTable[static_cast<uint8_t>(pass * 85)];
      viewer.HeadingCos = trig_.CosTable[static_cast<uint8_t>(pass * 85)];
      controls_.MoveStep = static_cast<int16_t>(40 + pass * 70);
      MoveViewer(world, viewer, controls_);
      ASSERT_TRUE(viewer.CurrentRoom >= 1 && viewer.CurrentRoom <= next.RoomCount);
    }
  }

  TrigTables trig_;
  ControlState controls_;
};

std::vector<std::string> Seeds() {
  // These two are there whatever the folder holds. Adding a level file changes which seed each
  // mutation meets, and so the counts checked at the end of the test.
  std::vector<std::string> seeds = {TwoRooms, LargestLevelText()};
  for (const auto& entry : fs::directory_iterator(std::string(ROOMWALK_SOURCE_DIR) + "/levels"))
    if (entry.path().extension() == ".level") seeds.push_back(ReadFile(entry.path().string()));
  return seeds;
}

TEST_F(LevelMutationTest, MutatedFilesAreRefusedOrSound) {
  const std::vector<std::string> seeds = Seeds();
  Mutator mutator(20261223);
  int accepted = 0, refused = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::string text = mutator.Mutate(seeds[static_cast<size_t>(i) % seeds.size()]);
    // One Level serves every round, so ReadLevel is handed what the last mutant left in it.
    static Level level;
    LevelError error;
    if (!ReadLevel(text, "mutant.level", level, error)) {
      ++refused;
      // A refusal must name a line, counted from 1.
      ASSERT_GE(error.Line, 1u) << text;
      continue;
    }
    ++accepted;
    SCOPED_TRACE(text);
    ExpectSound(level);
    // A level that asks for more textures than are loaded can't be drawn, so it gets the checks of
    // ExpectSound only.
    if (HighestTextureNumber(level) <= assets.TextureCount) Walk(level);
    // A failed ASSERT in a helper returns from that helper alone, so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
  // Both outcomes occur often enough for the run to mean something.
  EXPECT_GT(accepted, 200);
  // The counts add up to 4000, so the two bounds let accepted lie between 201 and 1999.
  EXPECT_GT(refused, 2000);
}

}  // namespace

namespace {

// The inputs kept for the level fuzzer, those that once broke the reader
// among them, checked as the fuzzer checks every input.
TEST(LevelFuzzInputsTest, EveryKeptInputIsRefusedOrSound) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(std::string(ROOMWALK_SOURCE_DIR) + "/tests/fuzz/level_inputs")) {
    ++files;
    // CheckLevelReader returns an empty string when it has nothing to report; other text appears
    // in the failure message.
    EXPECT_EQ(CheckLevelReader(ReadFile(entry.path().string())), "") << entry.path();
  }
  // Without a minimum, an empty folder would pass with nothing checked.
  EXPECT_GE(files, 5);
}

}  // namespace
