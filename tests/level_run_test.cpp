// Levels from files in the real program: the built-in level as a file runs
// exactly as the compiled one, a bad file stops everything before it starts,
// --check-level sums a file up, and lifts move each by its own step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "level_samples.h"
#include "test_support.h"
#include "world/level.h"
#include "world/level_file.h"
#include "world/movement.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

std::string Source(const std::string& path) { return std::string(ROOMWALK_SOURCE_DIR) + "/" + path; }

// Everything a headless run leaves: its console, its status lines and every frame.
struct RunRecord {
  RunResult Run;
  std::string Status;
  std::vector<std::string> Frames;
};

RunRecord RecordRun(const std::string& walk, int frames, const std::vector<std::string>& extra) {
  const std::string dir = MakeDataDir(true);
  std::vector<std::string> args = {"--headless", "--frames",   std::to_string(frames),
                                   "--script",   Source(walk), "--status",
                                   "status.txt", "--dump",     "all",
                                   "--out",      "frames"};
  args.insert(args.end(), extra.begin(), extra.end());
  RunRecord record;
  record.Run = RunRoomwalk(args, dir);
  record.Status = ReadFile(dir + "/status.txt");
  for (int pass = 1; pass <= frames; ++pass) {
    char name[32];
    std::snprintf(name, sizeof name, "/frames/frame-%06d.raw", pass);
    record.Frames.push_back(ReadFile(dir + name));
  }
  return record;
}

void ExpectSameRuns(const RunRecord& compiled, const RunRecord& file) {
  ASSERT_EQ(compiled.Run.ExitCode, 0) << compiled.Run.Err;
  ASSERT_EQ(file.Run.ExitCode, 0) << file.Run.Err;
  EXPECT_EQ(compiled.Run.Out, file.Run.Out);
  ASSERT_EQ(std::count(compiled.Status.begin(), compiled.Status.end(), '\n'), 240);
  EXPECT_EQ(compiled.Status, file.Status);
  for (size_t i = 0; i < compiled.Frames.size(); ++i) {
    ASSERT_EQ(compiled.Frames[i].size(), 64000u) << "pass " << i + 1;
    ASSERT_EQ(compiled.Frames[i], file.Frames[i]) << "pass " << i + 1;
  }
}

// Over the kept walks: the built-in level's own, and the other level's
// keys, which take the built-in level elsewhere.
TEST(LevelRunTest, TheBuiltInLevelFileRunsExactlyAsTheCompiledLevel) {
  for (const char* walk : {"tests/walks/builtin.walk", "tests/walks/octagon-court.walk"}) {
    SCOPED_TRACE(walk);
    ExpectSameRuns(RecordRun(walk, 240, {}), RecordRun(walk, 240, {"--level", Source("levels/builtin.level")}));
  }
}

struct BadRun {
  const char* Name;
  std::string Text;
  const char* Error;  // the whole line on standard error
};

void PrintTo(const BadRun& b, std::ostream* os) { *os << b.Name; }

class BadLevelRunTest : public ::testing::TestWithParam<BadRun> {};

// Headless and in the window (with no display: the level is refused before
// any window is asked for) alike.
TEST_P(BadLevelRunTest, StopsWithItsLineBeforeAnythingStarts) {
  const BadRun& bad = GetParam();
#ifdef ROOMWALK_HAVE_SDL
  const std::vector<bool> modes = {true, false};
#else
  const std::vector<bool> modes = {true};  // a build without the window
#endif
  for (const bool headless : modes) {
    const std::string dir = MakeDataDir(false);
    WriteFile(dir + "/bad.level", bad.Text);
    std::vector<std::string> args = {"--level", "bad.level", "--status", "status.txt"};
    if (headless) args.insert(args.begin(), {"--headless", "--frames", "5"});
    const RunResult run = RunRoomwalk(args, dir);
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_EQ(run.Err, std::string(bad.Error) + "\n");
    EXPECT_EQ(run.Out, "") << "nothing starts";
    EXPECT_FALSE(fs::exists(dir + "/SHADES.DAT"));
    EXPECT_FALSE(fs::exists(dir + "/status.txt"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadLevelRunTest,
    ::testing::Values(
        BadRun{"NotALevel", "hello\n",
               "bad.level:1: this is not a level file: its first line must be 'roomwalk-level 1'"},
        BadRun{"PortalWithoutTwin",
               std::string(TwoRooms).replace(std::string(TwoRooms).find("192 192 1 4"), 11, "192 192 0 4"),
               "bad.level:7: the portal into room 2 has no twin: room 2 needs one wall from (192, 192) to (192, 0) "
               "with NEXT 1"},
        BadRun{"StartOutside", std::string(TwoRooms).replace(std::string(TwoRooms).find("start 96"), 8, "start 960"),
               "bad.level:3: the start (960, 96) is not strictly inside room 1"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LevelRunTest, AMissingLevelFileIsNamed) {
  const std::string dir = MakeDataDir(false);
  const RunResult run = RunRoomwalk({"--headless", "--level", "none.level"}, dir);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, "none.level: cannot be opened (No such file or directory)\n");
  EXPECT_EQ(run.Out, "");
}

// The pages are only known once MYWALLS.DAT is read: the start-up has begun,
// but stops before the palette, the shade table and the window.
TEST(LevelRunTest, ATextureBeyondThePagesStopsTheStartUpNamingItsFirstLine) {
  const std::string dir = MakeDataDir(false);
  const int pages = static_cast<int>(fs::file_size(dir + "/MYWALLS.DAT") / 4096);
  std::string text = TwoRooms;
  text.replace(text.find("wall 384 0 0 4"), 14, "wall 384 0 0 " + std::to_string(pages + 1));
  text.replace(text.find("wall 384 192 0 4"), 16, "wall 384 192 0 " + std::to_string(pages + 2));
  WriteFile(dir + "/tex.level", text);
  const RunResult run = RunRoomwalk({"--headless", "--level", "tex.level"}, dir);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, "tex.level:12: texture " + std::to_string(pages + 1) + " is not in MYWALLS.DAT, which holds " +
                         std::to_string(pages) + " pages\n");
  EXPECT_NE(run.Out.find(" Reading WALLS " + std::string(static_cast<size_t>(pages), '.') + "\n"), std::string::npos);
  EXPECT_EQ(run.Out.find("Palette"), std::string::npos) << run.Out;
  EXPECT_FALSE(fs::exists(dir + "/SHADES.DAT"));
}

TEST(LevelRunTest, CheckLevelSumsUpAFileAndWritesNothing) {
  const std::string dir = MakeDataDir(false);
  WriteFile(dir + "/two.level", TwoRooms);
  const RunResult run = RunRoomwalk({"--check-level", "two.level"}, dir);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "two.level: \"Two rooms\": 2 rooms, 8 walls, 1 portal pair, 1 lift, textures 1-4 (MYWALLS.DAT has " +
                std::to_string(fs::file_size(dir + "/MYWALLS.DAT") / 4096) + " pages)\n");
  EXPECT_EQ(run.Err, "");
  const std::string bare = MakeTempDir();
  WriteFile(bare + "/builtin.level", ReadFile(Source("levels/builtin.level")));
  const RunResult unchecked = RunRoomwalk({"--check-level", "builtin.level"}, bare);
  EXPECT_EQ(unchecked.ExitCode, 0) << unchecked.Err;
  EXPECT_EQ(unchecked.Out,
            "builtin.level: 11 rooms, 41 walls, 14 portal pairs, 1 lift, textures 1-4 (MYWALLS.DAT "
            "of the set classic has 5 pages)\n")
      << "without data files here, the classic set's pages count, as for a run";
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(bare)) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, std::vector<std::string>{"builtin.level"});
}

// A level's textures line: its set's pages count, wherever the check runs.
TEST(LevelRunTest, CheckLevelCountsThePagesOfTheSetTheLevelNames) {
  const std::string dir = MakeDataDir(false);
  std::string text = TwoRooms;
  WriteFile(dir + "/set.level", std::string(text).insert(text.find("start"), "textures classic\n"));
  const RunResult named = RunRoomwalk({"--check-level", dir + "/set.level"}, MakeTempDir());
  EXPECT_EQ(named.ExitCode, 0) << named.Err;
  EXPECT_NE(named.Out.find("textures 1-4 (MYWALLS.DAT of the set classic has 5 pages)"), std::string::npos)
      << named.Out;
  WriteFile(dir + "/astray.level", std::string(text).insert(text.find("start"), "textures nosuch\n"));
  const RunResult astray = RunRoomwalk({"--check-level", "astray.level"}, dir);
  EXPECT_EQ(astray.ExitCode, 0) << astray.Err;
  EXPECT_EQ(astray.Err, "roomwalk: astray.level: the texture set 'nosuch' that the level names is not found\n");
  EXPECT_NE(astray.Out.find("(MYWALLS.DAT has 5 pages)"), std::string::npos) << astray.Out;
}

TEST(LevelRunTest, CheckLevelRefusesABadFileAndAMissingPage) {
  const std::string dir = MakeDataDir(false);
  WriteFile(dir + "/bad.level", std::string(TwoRooms) + "lift 2 0 5\n");
  const RunResult bad = RunRoomwalk({"--check-level", "bad.level"}, dir);
  EXPECT_EQ(bad.ExitCode, 1);
  EXPECT_EQ(bad.Err, "bad.level:15: a second lift for room 2; the first is line 4\n");
  EXPECT_EQ(bad.Out, "");
  std::string text = TwoRooms;
  WriteFile(dir + "/tex.level", text.replace(text.find("room 0 96 1 2"), 13, "room 0 96 1 200"));
  const RunResult tex = RunRoomwalk({"--check-level", "tex.level"}, dir);
  EXPECT_EQ(tex.ExitCode, 1);
  EXPECT_NE(tex.Err.find("tex.level:5: texture 200 is not in MYWALLS.DAT"), std::string::npos) << tex.Err;
  EXPECT_EQ(RunRoomwalk({"--check-level"}, dir).ExitCode, 2);
  EXPECT_EQ(RunRoomwalk({"--check-level", "bad.level", "tex.level"}, dir).ExitCode, 2);
  EXPECT_EQ(RunRoomwalk({"--check-level=tex.level"}, dir).Err, tex.Err) << "the value may follow an equals sign";
  EXPECT_FALSE(fs::exists(dir + "/SHADES.DAT"));
}

TEST(LiftsTest, EachLiftRunsBetweenItsOwnBoundsWithItsOwnStep) {
  std::string text = TwoRooms;
  text.replace(text.find("lift 2 -32 32"), 13, "lift 2 0 10\nlift 1 -3 2");
  Level level;
  LevelError error;
  ASSERT_TRUE(ReadLevel(text, "lifts.level", level, error)) << error.Text();
  World world = level;
  StartMovers(world);
  std::vector<int> first, second;
  for (int pass = 0; pass < 24; ++pass) {
    MoveMovers(world);
    first.push_back(world.Rooms[2].Floor);
    second.push_back(world.Rooms[1].Floor);
  }
  // Room 2 starts at 8, room 1 at 0; each turns at its own bounds.
  EXPECT_EQ(first, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5, 4}));
  EXPECT_EQ(second,
            (std::vector<int>{-1, -2, -3, -2, -1, 0, 1, 2, 1, 0, -1, -2, -3, -2, -1, 0, 1, 2, 1, 0, -1, -2, -3, -2}));
}

TEST(LiftsTest, ALevelWithoutLiftsKeepsEveryFloor) {
  std::string text = TwoRooms;
  text.erase(text.find("lift 2 -32 32\n"), 14);
  Level level;
  LevelError error;
  ASSERT_TRUE(ReadLevel(text, "still.level", level, error)) << error.Text();
  World world = level;
  StartMovers(world);
  for (int pass = 0; pass < 10; ++pass) MoveMovers(world);
  EXPECT_EQ(world.Rooms[1].Floor, 0);
  EXPECT_EQ(world.Rooms[2].Floor, 8);
  EXPECT_EQ(StartViewer(level).PlayerZ, 0);
}

}  // namespace

namespace {

// The recorded walk through Octagon Court: along the hall, up the stairs,
// down them again in a fall and into the pit. Its frames were looked at as
// images before they were pinned.
TEST(LevelRunTest, TheWalkThroughOctagonCourt) {
  // In the classic set: --data keeps the level's own textures line from
  // choosing the courtyard.
  const RunRecord walk = RecordRun("tests/walks/octagon-court.walk", 300,
                                   {"--level", Source("levels/octagon-court.level"), "--data", "."});
  ASSERT_EQ(walk.Run.ExitCode, 0) << walk.Run.Err;
  const std::vector<std::string> status = [&] {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = walk.Status.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(walk.Status.substr(at, end - at));
    return lines;
  }();
  ASSERT_EQ(status.size(), 300u);
  const struct {
    int Pass;
    const char* Starts;
  } marks[] = {
      {1, "Room:1 C:0 P:9 - X:4000 Y:4000 H:0 G:0 A:45 "},  // down the hall
      {40, "Room:6 "},                                      // in its first bay
      {150, "Room:18 "},                                    // on the landing
      {300, "Room:24 "},                                    // in the pit
  };
  for (const auto& m : marks) {
    const std::string& line = status[static_cast<size_t>(m.Pass - 1)];
    EXPECT_EQ(line.rfind(m.Starts, 0), 0u) << "pass " << m.Pass << ": " << line;
  }
  EXPECT_NE(walk.Status.find(" H:96 "), std::string::npos) << "the landing is 96 up";
  EXPECT_NE(walk.Status.find(" H:-384 G:0 "), std::string::npos) << "the pit's floor is reached";
  EXPECT_NE(walk.Status.find(" G:7 "), std::string::npos) << "the viewer falls down the stairs";
  const struct {
    int Pass;
    uint32_t Checksum;
  } frames[] = {{1, 0xc7d58f63}, {120, 0x2bb99cef}, {226, 0xb73231bc}, {300, 0x5eeb1155}};
  for (const auto& f : frames) {
    const uint32_t got = Fnv1a(walk.Frames[static_cast<size_t>(f.Pass - 1)]);
    EXPECT_EQ(got, f.Checksum) << "pass " << f.Pass << std::hex << ": 0x" << got;
  }
}

}  // namespace

namespace {

TEST(LevelMovementTest, ASolidWallOnAPortalsLineHoldsTheViewerUnlessThePortalComesFirst) {
  for (const bool portalFirst : {false, true}) {
    Level level;
    LevelError error;
    ASSERT_TRUE(ReadLevel(DoorBesideAWall(portalFirst), "split.level", level, error)) << error.Text();
    World world = level;
    CompleteWallLengths(world);
    Viewer viewer = StartViewer(level);
    const MoveTarget target{200, 150};  // 8 beyond the line x = 192, beside the portal
    EXPECT_EQ(MoveTest(world, target, viewer.CurrentRoom, viewer.CurrentRoom, true), portalFirst)
        << (portalFirst ? "portal first" : "solid first");
    EXPECT_EQ(viewer.CurrentRoom, portalFirst ? 2 : 1);
  }
}

}  // namespace

namespace {

// The deepest level a file can hold: 256 walls make at most 85 rooms of
// three, here a corridor of triangles that the start sees from end to end.
TEST(LevelRunTest, EveryRoomOfTheDeepestLevelIsDrawn) {
  const RunRecord run = RecordRun("tests/web/walk.script", 3, {"--level", Source("tests/levels/corridor-85.level")});
  ASSERT_EQ(run.Run.ExitCode, 0) << run.Run.Err;
  EXPECT_EQ(run.Status.rfind("Room:1 C:0 P:85 - X:130 Y:192 ", 0), 0u) << run.Status;
  Level level;
  LevelError error;
  ASSERT_TRUE(ReadLevelFile(Source("tests/levels/corridor-85.level"), level, error)) << error.Text();
  EXPECT_EQ(level.RoomCount, 85);
  EXPECT_EQ(level.WallCount, 255);
}

}  // namespace

namespace {

struct ShippedWalk {
  const char* Level;
  int Passes;
  std::vector<std::pair<int, std::string>> Marks;   // the status line of a pass starts so
  std::vector<std::pair<int, uint32_t>> Checksums;  // of frames that were looked at as images
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// The recorded walks through the generated levels, their frames looked at as
// images before they were pinned: up the tower's lifts,
// down the cave and along the gallery, with more than 64 rooms in view.
TEST(LevelRunTest, TheWalksThroughTheTowerTheCaveAndTheGallery) {
  const ShippedWalk walks[] = {
      {"tower",
       640,
       {{1, "Room:1 C:0 P:8 - X:2128 Y:1844 H:0 "},  // at the foot, facing the great lift
        {95, "Room:2 C:0 P:2 "},                     // on it, level with the east landing
        {330, "Room:4 "},                            // off onto the north landing
        {400, "Room:6 "},                            // on the second lift
        {640, "Room:7 C:0 P:2 - X:2128 Y:2778 H:448 "}},
       {{1, 0x87f5c97a}, {95, 0x7d84ee36}, {190, 0x18fbbae0}, {640, 0x1a3819f0}}},
      {"cave",
       600,
       {{1, "Room:1 C:0 P:6 - X:1260 Y:1225 H:0 "}, {200, "Room:4 "}, {360, "Room:7 "}, {600, "Room:11 "}},
       {{1, 0x16b74af1}, {200, 0x0b0c579f}, {360, 0x124d789b}}},
      {"gallery",
       260,
       {{1, "Room:1 C:0 P:80 - X:300 Y:1192 H:0 "}, {100, "Room:12 C:0 P:69 "}, {215, "Room:31 C:0 P:31 "}},
       {{1, 0xcb85cccc}, {100, 0xea5eb147}, {215, 0x81eb8329}}},
  };
  for (const ShippedWalk& w : walks) {
    SCOPED_TRACE(w.Level);
    const RunRecord run = RecordRun(std::string("tests/walks/") + w.Level + ".walk", w.Passes,
                                    {"--level", Source(std::string("levels/") + w.Level + ".level")});
    ASSERT_EQ(run.Run.ExitCode, 0) << run.Run.Err;
    EXPECT_EQ(run.Run.Err, "") << "no warning";
    const std::vector<std::string> status = Lines(run.Status);
    ASSERT_EQ(status.size(), static_cast<size_t>(w.Passes));
    for (const auto& [pass, starts] : w.Marks) {
      const std::string& line = status[static_cast<size_t>(pass - 1)];
      EXPECT_EQ(line.rfind(starts, 0), 0u) << "pass " << pass << ": " << line;
    }
    for (const auto& [pass, checksum] : w.Checksums) {
      const uint32_t got = Fnv1a(run.Frames[static_cast<size_t>(pass - 1)]);
      EXPECT_EQ(got, checksum) << "pass " << pass << std::hex << ": 0x" << got;
    }
  }
}

}  // namespace
