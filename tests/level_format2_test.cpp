// Version 2 of the level file: its lines read and refused, doors that block
// and open, switches, a triggered lift's one trip, and every version 1 level
// running the same as a version 2 file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "level_samples.h"
#include "platform/controls.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "test_support.h"
#include "world/between_passes.h"
#include "world/level.h"
#include "world/level_check.h"
#include "world/level_file.h"
#include "world/movement.h"
#include "world/pass_events.h"
#include "world/use_ahead.h"
#include "world/world_step.h"

namespace fs = std::filesystem;

namespace {

std::string Door(const std::map<int, std::string>& edits) { return Edited(DoorRooms, edits); }
// The version 1 part of the fixture, lines 1 to 17, and one more line.
std::string V1With(const std::string& line) {
  std::map<int, std::string> edits{{1, "roomwalk-level 1"}};
  for (int n = 18; n <= 24; ++n) edits[n] = "";
  edits[17] = "wall 224 192 2 4\n" + line;
  return Door(edits);
}

struct Refused {
  const char* Name;
  std::string Text;
  uint32_t Line;
  const char* Says;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.Name; }

std::vector<Refused> RefusedFiles() {
  std::string things = Door({{24, ""}});
  for (int i = 0; i < 256; ++i) things += "thing 300 96 3 4\n";
  return {
      {"DoorInVersion1", V1With("door 2"), 18, "a door line needs roomwalk-level 2"},
      {"SwitchInVersion1", V1With("switch 1 1 2"), 18, "a switch line needs roomwalk-level 2"},
      {"LightInVersion1", V1With("light 1 10"), 18, "a light line needs roomwalk-level 2"},
      {"SkyInVersion1", V1With("sky 1 4"), 18, "a sky line needs roomwalk-level 2"},
      {"ThingInVersion1", V1With("thing 96 96 1 4"), 18, "a thing line needs roomwalk-level 2"},
      {"TriggerInVersion1", V1With("lift 3 0 64 trigger"), 18,
       "a lift line with a fourth field needs roomwalk-level 2"},
      {"Version3", Door({{1, "roomwalk-level 3"}}), 1, "reads versions 1 and 2"},
      {"DoorNoRoom", Door({{18, "door"}}), 18, "'door ROOM [SPEED [WAIT]]' has 1 or 3 fields"},
      {"DoorFourFields", Door({{18, "door 2 4 20 1"}}), 18, "not 4"},
      {"DoorSpeedZero", Door({{18, "door 2 0"}}), 18, "door SPEED 0 is outside 1..64"},
      {"DoorSpeedHigh", Door({{18, "door 2 65"}}), 18, "door SPEED 65 is outside 1..64"},
      {"DoorWaitZero", Door({{18, "door 2 4 0"}}), 18, "door WAIT 0 is outside 1..3500"},
      {"DoorWaitHigh", Door({{18, "door 2 4 3501"}}), 18, "door WAIT 3501 is outside 1..3500"},
      {"DoorRoomMissing", Door({{18, "door 4"}, {20, ""}}), 18, "the door's room 4 is not a room"},
      {"DoorAndLift", Door({{19, "lift 2 0 64"}, {21, ""}}), 19, "a lift for room 2, which has a door on line 18"},
      {"SecondDoor", Door({{19, "door 2"}, {21, ""}}), 19, "a second door for room 2; the first is line 18"},
      {"LiftOtherWord", Door({{19, "lift 3 0 64 go"}}), 19, "a lift's fourth field is 'trigger', not 'go'"},
      {"LiftFiveFields", Door({{19, "lift 3 0 64 trigger 1"}}), 19, "has 3 or 4 fields"},
      {"SwitchFields", Door({{20, "switch 1 1"}}), 20, "'switch ROOM WALL TARGET' has 3 fields"},
      {"SwitchWallZero", Door({{20, "switch 1 0 2"}}), 20, "switch WALL 0 is outside 1..256"},
      {"SwitchWallBeyond", Door({{20, "switch 1 5 2"}}), 20, "room 1 has 4 walls, not 5"},
      {"SwitchOnAPortal", Door({{20, "switch 1 2 2"}}), 20, "wall 2 of room 1 is a portal"},
      {"SwitchRoomMissing", Door({{20, "switch 9 1 2"}}), 20, "the switch's room 9 is not a room"},
      {"SwitchTargetMissing", Door({{20, "switch 1 1 9"}}), 20, "the switch's target 9 is not a room"},
      {"LightFields", Door({{22, "light 1"}}), 22, "'light ROOM LEVEL' has 2 fields"},
      {"LightLow", Door({{22, "light 1 -255"}}), 22, "light LEVEL -255 is outside -254..254"},
      {"LightHigh", Door({{22, "light 1 255"}}), 22, "light LEVEL 255 is outside -254..254"},
      {"LightRoomMissing", Door({{22, "light 0 10"}}), 22, "the light's room 0 is not a room"},
      {"SecondLight", Door({{22, "light 1 10\nlight 1 20"}}), 23, "a second light for room 1; the first is line 22"},
      {"SkyTextureZero", Door({{23, "sky 3 0"}}), 23, "sky TEXTURE 0 is outside 1..255"},
      {"SkyTextureHigh", Door({{23, "sky 3 256"}}), 23, "sky TEXTURE 256 is outside 1..255"},
      {"SkyRoomMissing", Door({{23, "sky 4 4"}}), 23, "the sky's room 4 is not a room"},
      {"SecondSky", Door({{23, "sky 3 4\nsky 3 1"}}), 24, "a second sky for room 3; the first is line 23"},
      {"ThingFields", Door({{24, "thing 300 96 3"}}), 24, "'thing X Y ROOM TEXTURE [SIZE]' has 4 or 5 fields"},
      {"ThingX", Door({{24, "thing 16384 96 3 4"}}), 24, "thing X 16384 is outside 0..16383"},
      {"ThingY", Door({{24, "thing 300 -1 3 4"}}), 24, "thing Y -1 is outside 0..16383"},
      {"ThingTexture", Door({{24, "thing 300 96 3 0"}}), 24, "thing TEXTURE 0 is outside 1..255"},
      {"ThingSmall", Door({{24, "thing 300 96 3 4 7"}}), 24, "thing SIZE 7 is outside 8..1024"},
      {"ThingLarge", Door({{24, "thing 300 96 3 4 1025"}}), 24, "thing SIZE 1025 is outside 8..1024"},
      {"ThingRoomMissing", Door({{24, "thing 300 96 4 4"}}), 24, "the thing's room 4 is not a room"},
      {"ThingOutsideItsRoom", Door({{24, "thing 96 96 3 4"}}), 24,
       "the thing at (96, 96) is not strictly inside room 3"},
      {"ThingOnAWall", Door({{24, "thing 224 96 3 4"}}), 24, "not strictly inside room 3"},
      {"TooManyThings", things, 24 + 255, "thing 256: a level has at most 255 things"},
  };
}

class RefusedVersion2Test : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedVersion2Test, NamesTheLineAtFault) {
  const Refused& r = GetParam();
  Level level;
  LevelError error;
  ASSERT_FALSE(ReadLevel(r.Text, "bad.level", level, error));
  EXPECT_EQ(error.Text().rfind("bad.level:" + std::to_string(r.Line) + ": ", 0), 0u) << error.Text();
  EXPECT_NE(error.Message.find(r.Says), std::string::npos) << error.Text();
  EXPECT_EQ(level.RoomCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, RefusedVersion2Test, ::testing::ValuesIn(RefusedFiles()),
                         [](const auto& info) { return std::string(info.param.Name); });

Level Read(const std::string& text) {
  Level level;
  LevelError error;
  EXPECT_TRUE(ReadLevel(text, "door.level", level, error)) << error.Text();
  return level;
}

TEST(Version2Test, ReadsEveryNewLineIntoTheWorld) {
  const Level level = Read(DoorRooms);
  EXPECT_EQ(level.Version, 2);
  ASSERT_EQ(level.MoverCount, 2);
  const Mover& door = level.Movers[0];
  EXPECT_EQ(door.Kind, MoverKind::Door);
  EXPECT_EQ(door.Room, 2);
  EXPECT_EQ(door.High, 96) << "the room line's height is the open height";
  EXPECT_EQ(door.Speed, 4);
  EXPECT_EQ(door.Wait, 20);
  EXPECT_EQ(level.Movers[1].Kind, MoverKind::TriggeredLift);
  EXPECT_EQ(level.MoverOf[2], 1);
  EXPECT_EQ(level.MoverOf[3], 2);
  EXPECT_EQ(level.SwitchTarget[0], 2);
  EXPECT_EQ(level.SwitchTarget[2], 3);
  EXPECT_EQ(level.SwitchTarget[1], 0);
  EXPECT_EQ(level.Looks[1].Light, -40);
  EXPECT_EQ(level.Looks[3].Sky, 4);
  ASSERT_EQ(level.ThingCount, 1);
  EXPECT_EQ(level.Things[0].X, 300);
  EXPECT_EQ(level.Things[0].Size, 48);
  const Level defaults = Read(Door({{18, "door 2"}, {24, "thing 300 96 3 4"}}));
  EXPECT_EQ(defaults.Movers[0].Speed, 4);
  EXPECT_EQ(defaults.Movers[0].Wait, 140);
  EXPECT_EQ(defaults.Things[0].Size, 64);
  const Level limits =
      Read(Door({{18, "door 2 64 3500"}, {22, "light 1 -254\nlight 2 254"}, {24, "thing 300 96 3 4 1024"}}));
  EXPECT_EQ(limits.Movers[0].Speed, 64);
  EXPECT_EQ(limits.Looks[2].Light, 254);
}

class DoorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level = Read(DoorRooms);
    world = level;
    CompleteWallLengths(world);
    StartMovers(world);
    BuildTrigTables(trig);
    viewer = StartViewer(level);
    TakeHeading(viewer, trig);
  }

  // One pass with the given walk and use.
  void Pass(int16_t walk, bool use = false) {
    controls.MoveStep = walk;
    controls.UseStep = use;
    StepWorld(world, viewer, PassControls{controls, false}, trig, events, memory);
  }

  void Face(uint8_t angle) {
    viewer.Angle = angle;
    TakeHeading(viewer, trig);
  }

  int16_t DoorHeight() const { return world.Rooms[2].Height; }

  Level level;
  World world;
  Viewer viewer;
  TrigTables trig;
  ControlState controls;
  PassEvents events;
  EventMemory memory;
};

TEST_F(DoorTest, AClosedDoorBlocksTheWalkAsASolidWallDoes) {
  EXPECT_EQ(DoorHeight(), 0) << "a door starts closed";
  for (int pass = 0; pass < 20; ++pass) Pass(8);
  EXPECT_EQ(viewer.CurrentRoom, 1);
  EXPECT_EQ(viewer.PlayerX, 168) << "held off the portal's line as by a solid wall";
  // Just under the height that lets the viewer pass, still shut.
  world.Rooms[2].Height = DoorPassHeight - 1;
  Pass(8);
  EXPECT_EQ(viewer.PlayerX, 168);
  world.Rooms[2].Height = DoorPassHeight;
  Pass(40);
  EXPECT_EQ(viewer.CurrentRoom, 2) << "at 40 units open it lets the viewer through";
}

TEST_F(DoorTest, UseOpensTheDoorWhichWaitsClosesAndLetsTheViewerThroughOnlyWhileOpen) {
  Pass(0, true);
  std::vector<int16_t> heights;
  for (int pass = 0; pass < 60; ++pass) {
    Pass(0);
    heights.push_back(DoorHeight());
  }
  // The movers move before use in a pass: from the next pass on it opens
  // by 4 a pass to 96, stands open 20 passes, and closes by 4 a pass.
  EXPECT_EQ(heights[0], 4);
  EXPECT_EQ(heights[22], 92);
  EXPECT_EQ(heights[23], 96);
  EXPECT_EQ(heights[42], 96) << "open for its 20 passes";
  EXPECT_EQ(heights[43], 92);
  EXPECT_EQ(heights[59], 28);
  Pass(0, true);  // a closing door opens again on use
  Pass(0);
  EXPECT_EQ(DoorHeight(), 28);
  Pass(0);
  EXPECT_EQ(DoorHeight(), 32);
}

TEST_F(DoorTest, AClosingDoorOpensAgainOnTheViewerInsideIt) {
  world.Rooms[2].Height = 96;
  viewer.PlayerX = 208;
  viewer.CurrentRoom = 2;
  world.Movers[0].Phase = MoverPhase::Closing;
  Pass(0);
  EXPECT_EQ(world.Movers[0].Phase, MoverPhase::Waiting) << "reopened, already fully open";
  EXPECT_EQ(DoorHeight(), 96);
  // On the door's ground though the walk left it in the hall beside it.
  viewer.CurrentRoom = 1;
  viewer.PlayerX = 200;
  world.Movers[0].Phase = MoverPhase::Closing;
  world.Rooms[2].Height = 50;
  Pass(0);
  EXPECT_EQ(world.Movers[0].Phase, MoverPhase::Opening);
  EXPECT_EQ(DoorHeight(), 54);
  viewer.PlayerX = 150;  // in the hall proper: the door closes
  world.Movers[0].Phase = MoverPhase::Closing;
  Pass(0);
  EXPECT_EQ(DoorHeight(), 50);
}

TEST_F(DoorTest, UseReachesNinetySixUnitsAndAFarDoorStaysShut) {
  viewer.PlayerX = 95;  // the line ends at 191, short of the door's portal at 192
  Pass(0, true);
  Pass(0);
  EXPECT_EQ(DoorHeight(), 0);
  viewer.PlayerX = 97;
  Pass(0, true);
  Pass(0);
  EXPECT_EQ(DoorHeight(), 4);
}

TEST_F(DoorTest, ASwitchOpensTheDoorAndASolidWallThatIsNoSwitchDoesNothing) {
  viewer.PlayerX = 40;
  viewer.PlayerY = 40;
  Face(0);  // north, to the switch on wall 1
  Pass(0, true);
  ASSERT_EQ(events.Count, 1) << "the switch is heard";
  EXPECT_EQ(events.List[0].Kind, PassEventKind::SwitchUse);
  EXPECT_EQ(events.List[0].X, 96) << "from the middle of its wall";
  EXPECT_EQ(events.List[0].Y, 0);
  Pass(0);
  EXPECT_EQ(DoorHeight(), 4);
  EXPECT_EQ(world.Movers[0].Phase, MoverPhase::Opening);
  Face(64);  // west, to a plain wall
  const World before = world;
  controls.UseStep = true;
  events.Clear();
  UseControls(world, viewer, PassControls{controls, false}, events);
  EXPECT_EQ(events.Count, 0) << "nothing to hear";
  EXPECT_EQ(world.Movers[0].Phase, before.Movers[0].Phase);
  EXPECT_EQ(world.Movers[1].Phase, before.Movers[1].Phase);
}

TEST_F(DoorTest, ATriggeredLiftMakesOneTripThenStandsUntilTheSwitchAgain) {
  for (int pass = 0; pass < 10; ++pass) Pass(0);
  EXPECT_EQ(world.Rooms[3].Floor, 0) << "stands at its start floor";
  viewer.PlayerX = 96;
  viewer.PlayerY = 150;
  Face(128);  // south, to the switch on wall 3
  Pass(0, true);
  std::vector<int16_t> floors;
  for (int pass = 0; pass < 80; ++pass) {
    Pass(0);
    floors.push_back(world.Rooms[3].Floor);
  }
  EXPECT_EQ(floors[0], 1) << "one unit a pass";
  EXPECT_EQ(floors[62], 63);
  EXPECT_EQ(floors[63], 64);
  EXPECT_EQ(floors[79], 64) << "stops at its other end";
  Pass(0, true);
  Pass(0);
  EXPECT_EQ(world.Rooms[3].Floor, 63) << "the next trip goes back down";
}

TEST_F(DoorTest, TheUseKeysArePressesNotHolds) {
  for (const uint8_t key : {ScanSpace, ScanE}) {
    SCOPED_TRACE(int{key});
    FakePlatform platform;
    Machine m{platform};
    ControlState c;
    const auto pass = [&](std::vector<uint8_t> bytes) {
      for (const uint8_t b : bytes) KeyboardHandler(m, b);
      CountUseKey(c, m.Keyboard);
      return c.UseStep;
    };
    EXPECT_TRUE(pass({key}));
    EXPECT_FALSE(pass({key})) << "held, and its repeat is no new press";
    EXPECT_FALSE(pass({}));
    EXPECT_FALSE(pass({static_cast<uint8_t>(key | 0x80)}));
    EXPECT_TRUE(pass({key, static_cast<uint8_t>(key | 0x80)})) << "a tap within one pass";
    EXPECT_FALSE(pass({}));
  }
}

std::string WithVersion2(std::string text) {
  const size_t at = text.find("roomwalk-level 1");
  EXPECT_NE(at, std::string::npos);
  return text.replace(at, 16, "roomwalk-level 2");
}

// Each shipped level as a version 2 file: the same console, status lines
// and frames, pass for pass, along the walk kept for it.
TEST(Version2Test, EveryVersion1LevelRunsTheSameAsAVersion2File) {
  const std::pair<const char*, const char*> walks[] = {{"builtin", "builtin"},
                                                       {"cave", "cave"},
                                                       {"gallery", "gallery"},
                                                       {"octagon-court", "octagon-court"},
                                                       {"tower", "tower"}};
  for (const auto& [name, walk] : walks) {
    SCOPED_TRACE(name);
    const std::string dirs[2] = {MakeDataDir(true), MakeDataDir(true)};
    // A level that names its texture set may leave the set a shade table on
    // its first run; the runs compared come after it.
    WriteFile(dirs[0] + "/first.level", ReadFile(std::string(ROOMWALK_SOURCE_DIR) + "/levels/" + name + ".level"));
    ASSERT_EQ(RunRoomwalk({"--headless", "--frames", "1", "--level", "first.level"}, dirs[0]).ExitCode, 0);
    const std::string source = std::string(ROOMWALK_SOURCE_DIR) + "/levels/" + name + ".level";
    const std::string text = ReadFile(source);
    WriteFile(dirs[0] + "/walk.level", text);
    WriteFile(dirs[1] + "/walk.level", WithVersion2(text));
    std::vector<std::string> frames[2];
    std::string status[2], out[2];
    for (int v = 0; v < 2; ++v) {
      const RunResult run = RunRoomwalk({"--headless", "--frames", "120", "--script",
                                         std::string(ROOMWALK_SOURCE_DIR) + "/tests/walks/" + walk + ".walk", "--level",
                                         "walk.level", "--status", "status.txt", "--dump", "all", "--out", "frames"},
                                        dirs[v]);
      ASSERT_EQ(run.ExitCode, 0) << run.Err;
      out[v] = run.Out;
      status[v] = ReadFile(dirs[v] + "/status.txt");
      for (const auto& entry : fs::directory_iterator(dirs[v] + "/frames"))
        frames[v].push_back(entry.path().filename().string());
    }
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(status[0], status[1]);
    ASSERT_EQ(frames[0].size(), 120u);
    ASSERT_EQ(frames[0].size(), frames[1].size());
    for (const std::string& frame : frames[0])
      ASSERT_EQ(ReadFile(dirs[0] + "/frames/" + frame), ReadFile(dirs[1] + "/frames/" + frame)) << frame;
  }
}

}  // namespace

namespace {

std::vector<std::string> Warnings(const std::string& text) {
  std::vector<std::string> lines;
  for (const LevelMessage& m : CheckLevel(text, "door.level")) {
    EXPECT_TRUE(m.Warning) << m.Text;
    lines.push_back(m.Text);
  }
  return lines;
}

TEST(Version2CheckTest, TheFixtureHasNothingToWarnOf) { EXPECT_EQ(Warnings(DoorRooms), std::vector<std::string>{}); }

TEST(Version2CheckTest, WarnsOfASwitchThatStartsNothing) {
  EXPECT_EQ(Warnings(Door({{20, "switch 1 1 1"}})),
            std::vector<std::string>{"door.level:20: warning: the switch starts nothing: room 1 has no door and no "
                                     "triggered lift, so it never moves"});
  EXPECT_EQ(Warnings(Door({{19, "lift 3 0 64"}})).size(), 1u) << "a lift that rides by itself is no switch's";
}

TEST(Version2CheckTest, WarnsOfADoorThatOnlyASwitchOpensAndNoWalkReaches) {
  // The door's open height lets no one through: the room beyond it and the
  // door itself are out of every walk's reach.
  const std::vector<std::string> w = Warnings(Door({{8, "room 0 30 1 2"}}));
  const std::string door =
      "door.level:20: warning: the switch opens the door of room 2, but no walk from the start "
      "room 1 reaches that door";
  EXPECT_NE(std::find(w.begin(), w.end(), door), w.end()) << ::testing::PrintToString(w);
}

// Room 3 of the fixture runs from x 224 to 416 and y 0 to 192; its west
// side, line 17, is the opening into the door, its other sides walls.
TEST(Version2CheckTest, WarnsOfAThingThatReachesPastItsRoomsEdgeAndNamesTheEdge) {
  const std::string wall = "door.level:24: warning: the thing, 40 units wide, stands partly outside room 3's floor: ";
  const std::string opening =
      "door.level:24: warning: the thing, 40 units wide, reaches through room 3's opening into "
      "room 2: its middle is ";
  const struct {
    const char* Thing;
    std::string Says;
  } cases[] = {
      {"thing 240 96 3 4 40",
       opening + "16 units from the opening of line 17 and needs 20, or seen from room 2 it is cut off at the "
                 "opening's edges"},
      {"thing 400 96 3 4 40", wall + "its middle is 16 units from the wall of line 15 and needs 20, or it shows "
                                     "through that wall"},
      // Nearer the opening than the wall, yet the wall is what it shows through.
      {"thing 235 18 3 4 40", wall + "its middle is 18 units from the wall of line 14 and needs 20, or it shows "
                                     "through that wall"},
      {"thing 400 96 3 4 41",
       "door.level:24: warning: the thing, 41 units wide, stands partly outside room 3's "
       "floor: its middle is 16 units from the wall of line 15 and needs 21, or it shows "
       "through that wall"},
      {"thing 244 96 3 4 40", ""},  // 20 units off: inside
      {"thing 396 20 3 4 40", ""},  // 20 from both walls of the corner
  };
  for (const auto& c : cases)
    EXPECT_EQ(Warnings(Door({{24, c.Thing}})), c.Says.empty() ? std::vector<std::string>{} : std::vector{c.Says})
        << c.Thing;
}

// A door that opens too little shuts every portal of its room, and the
// warning says so in place of the steps it tried.
TEST(Version2CheckTest, SaysThatADoorOpensTooLittleToWalkThrough) {
  const std::vector<std::string> w = Warnings(Door({{8, "room 0 39 1 2"}}));
  for (const char* const portal :
       {"door.level:5: warning: the portal between rooms 1 and 2 cannot be walked through from either side: the door "
        "of room 2 opens to 39 units, and the walk needs 40",
        "door.level:10: warning: the portal between rooms 2 and 3 cannot be walked through from either side: the door "
        "of room 2 opens to 39 units, and the walk needs 40"})
    EXPECT_NE(std::find(w.begin(), w.end(), portal), w.end()) << ::testing::PrintToString(w);
  EXPECT_EQ(Warnings(Door({{8, "room 0 40 1 2"}})), std::vector<std::string>{}) << "40 units open: the walk passes";
}

}  // namespace

namespace {

// The recorded walk through the Keep, in the keep set that the data
// generator makes: the gate opened by use, a look at the sky, the hall, the
// lift sent down by its switch, the dark cellar and its switch calling the
// lift back. Its frames were looked at as images before they were pinned.
TEST(Version2Test, TheWalkThroughTheKeep) {
  const std::string dir = MakeTempDir();
  ASSERT_EQ(
      std::system(("cd " + ShellQuote(dir) + " && " + ShellQuote(ROOMWALK_MAKEDATA) + " --keep > /dev/null").c_str()),
      0);
  const std::string source = ROOMWALK_SOURCE_DIR;
  const RunResult run = RunRoomwalk({"--headless", "--frames", "500", "--script", source + "/tests/walks/keep.walk",
                                     "--level", source + "/levels/keep.level", "--data", ".", "--status", "status.txt",
                                     "--dump", "1,40,60,104,300,366,500", "--out", "frames"},
                                    dir);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::vector<std::string> status;
  const std::string all = ReadFile(dir + "/status.txt");
  for (size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
    status.push_back(all.substr(at, end - at));
  ASSERT_EQ(status.size(), 500u);
  const struct {
    int Pass;
    const char* Starts;
  } marks[] = {
      {1, "Room:1 C:0 P:3 - X:384 Y:300 H:0 "},         // in the courtyard, facing the gate
      {60, "Room:1 "},                                  // held before the gate's line, which it passes as it opens
      {74, "Room:3 "},                                  // through the gate, in the hall
      {104, "Room:4 C:0 P:2 - X:735 Y:1006 H:0 "},      // on the lift
      {240, "Room:4 C:0 P:1 - X:735 Y:1006 H:-128 "},   // sent down to the cellar
      {276, "Room:5 "},                                 // in the cellar
      {366, "Room:5 C:0 P:1 - X:1288 Y:1006 H:-128 "},  // at its east wall, the switch
  };
  for (const auto& m : marks) {
    const std::string& line = status[static_cast<size_t>(m.Pass - 1)];
    EXPECT_EQ(line.rfind(m.Starts, 0), 0u) << "pass " << m.Pass << ": " << line;
  }
  const struct {
    int Pass;
    uint32_t Checksum;
  } frames[] = {{1, 0x9e7197d2},   {40, 0xd9d13632},  {60, 0x71ac361b}, {104, 0x8a6ecb11},
                {300, 0xbee0a5be}, {366, 0x6cee0f5c}, {500, 0xda362c25}};
  for (const auto& f : frames) {
    char name[40];
    std::snprintf(name, sizeof name, "/frames/frame-%06d.raw", f.Pass);
    const uint32_t got = Fnv1a(ReadFile(dir + name));
    EXPECT_EQ(got, f.Checksum) << "pass " << f.Pass << std::hex << ": 0x" << got;
  }
}

}  // namespace

namespace {

// The frames between two passes take every moving edge part of the way: a
// door's ceiling as a lift's floor.
TEST(Version2Test, TheFramesBetweenPassesTakeADoorsCeilingPartOfTheWay) {
  const Level level = Read(DoorRooms);
  World world = level;
  StartMovers(world);
  TriggerMover(world, 0);
  Viewer viewer = StartViewer(level);
  for (int pass = 0; pass < 3; ++pass) MoveMovers(world, viewer);
  const PassStart start = KeepPassStart(world, viewer);
  MoveMovers(world, viewer);
  ASSERT_EQ(world.Rooms[2].Height, 16);
  World between = world;
  EdgesBetween(between, world, start, 0.5);
  EXPECT_EQ(between.Rooms[2].Height, 14);
  EdgesBetween(between, world, start, 0.25);
  EXPECT_EQ(between.Rooms[2].Height, 13);
  EXPECT_EQ(between.Rooms[2].Floor, 0);
}

}  // namespace
