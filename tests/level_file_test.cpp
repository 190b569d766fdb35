// The level file: the built-in level as a file, the refusal of every broken
// rule with the line at fault, and the forms a valid file may take.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "level_samples.h"
#include "test_support.h"
#include "world/level.h"
#include "world/level_file.h"
#include "world/world.h"

namespace {

// The fixture with lines replaced: each by a text that may hold several
// lines, or by none when the text is empty.
std::string WithLines(const std::map<int, std::string>& edits) { return Edited(TwoRooms, edits); }

std::string WithLine(int n, const std::string& text) { return WithLines({{n, text}}); }

std::string LevelPath(const char* name) { return std::string(ROOMWALK_SOURCE_DIR) + "/levels/" + name; }

TEST(LevelFileTest, TheBuiltInLevelFileGivesTheCompiledTablesAndStart) {
  Level file;
  LevelError error;
  ASSERT_TRUE(ReadLevelFile(LevelPath("builtin.level"), file, error)) << error.Text();
  const Level built = BuiltInLevel();
  ASSERT_EQ(file.RoomCount, built.RoomCount);
  ASSERT_EQ(file.WallCount, built.WallCount);
  // The file leaves every length to the start-up; the compiled table has
  // most of them. Both complete to the same tables.
  World fileWorld = file;
  CompleteWallLengths(fileWorld);
  World builtWorld = built;
  CompleteWallLengths(builtWorld);
  const Viewer fileStart = StartViewer(file), builtStart = StartViewer(built);
  for (int r = 0; r <= MaxRooms; ++r) {
    const Room& a = fileWorld.Rooms[r];
    const Room& b = builtWorld.Rooms[r];
    EXPECT_EQ(std::tie(a.Y, a.X, a.Floor, a.Height, a.CeilingTexture, a.FloorTexture, a.Flags, a.FirstWall, a.LastWall),
              std::tie(b.Y, b.X, b.Floor, b.Height, b.CeilingTexture, b.FloorTexture, b.Flags, b.FirstWall, b.LastWall))
        << "room " << r;
  }
  EXPECT_EQ(0, std::memcmp(fileWorld.Walls, builtWorld.Walls, sizeof builtWorld.Walls));
  auto start = [](const Viewer& v) {
    return std::make_tuple(v.PlayerX, v.PlayerY, v.CurrentRoom, v.Angle, v.Pitch, v.PlayerZ, v.FallSpeed);
  };
  EXPECT_EQ(start(fileStart), start(builtStart));
  ASSERT_EQ(file.MoverCount, 1);
  ASSERT_EQ(built.MoverCount, 1);
  EXPECT_EQ(file.Movers[0].Room, 1);
  EXPECT_EQ(file.Movers[0].Kind, MoverKind::Lift);
  EXPECT_EQ(file.Movers[0].Low, -64);
  EXPECT_EQ(file.Movers[0].High, 96);
  EXPECT_EQ(std::tie(file.Movers[0].Room, file.Movers[0].Low, file.Movers[0].High),
            std::tie(built.Movers[0].Room, built.Movers[0].Low, built.Movers[0].High));
  EXPECT_EQ(HighestTextureNumber(file), 4);
  EXPECT_EQ(PortalPairs(file), 14);
  EXPECT_EQ(file.Title, "");
  EXPECT_TRUE(IsBuiltInLevel(file));
  EXPECT_TRUE(IsBuiltInLevel(built));
  file.StartAngle = 1;
  EXPECT_FALSE(IsBuiltInLevel(file));
}

TEST(LevelFileTest, ReadsTheFixtureIntoTheTables) {
  Level level;
  LevelError error;
  ASSERT_TRUE(ReadLevel(TwoRooms, "two.level", level, error)) << error.Text();
  EXPECT_EQ(level.Title, "Two rooms");
  EXPECT_EQ(level.Source, "two.level");
  ASSERT_EQ(level.RoomCount, 2);
  ASSERT_EQ(level.WallCount, 8);
  const Room& second = level.Rooms[2];
  EXPECT_EQ(second.X, 192);
  EXPECT_EQ(second.Y, 0);
  EXPECT_EQ(second.Floor, 8);
  EXPECT_EQ(second.Height, 80);
  EXPECT_EQ(second.Flags, 1);
  // Rooms are numbered from 1 but walls from 0: room 1 holds walls 0 to 3 and room 2 holds walls 4
  // to 7, both ends included.
  EXPECT_EQ(second.FirstWall, 4);
  EXPECT_EQ(second.LastWall, 7);
  const Wall& back = level.Walls[7];  // (192, 192) back to the room's first vertex
  EXPECT_EQ(back.DX, 0);
  EXPECT_EQ(back.DY, -192);
  // The reader leaves the length at 0; CompleteWallLengths fills it in later.
  EXPECT_EQ(back.Length, 0);
  EXPECT_EQ(back.NextRoom, 1);
  EXPECT_EQ(back.Texture, 4);
  EXPECT_EQ(level.Rooms[0].FirstWall, 1) << "room 0 has no walls";
  EXPECT_EQ(level.Rooms[3].FirstWall, 1) << "nor has any room past the last";
  ASSERT_EQ(level.MoverCount, 1);
  EXPECT_EQ(level.Movers[0].Room, 2);
  EXPECT_EQ(level.Movers[0].Kind, MoverKind::Lift);
  EXPECT_EQ(level.StartRoom, 1);
  EXPECT_EQ(level.TextureLine[3], 6u);
  EXPECT_EQ(level.TextureLine[4], 11u);
}

// One refused file. The name also becomes part of the test's name, so it must be unique and made
// of letters and digits.
struct Broken {
  const char* Name;
  // A std::string rather than a C string, since one case holds a NUL byte inside its text.
  std::string Text;
  // Counted from 1 in the edited text, not in the fixture: an edit that adds or removes lines
  // moves the lines below it.
  uint32_t Line;
  const char* Says;  // a part of the message
};

// Makes a failing test show the case's name instead of a dump of the struct.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.Name; }

// A five-pointed star drawn in one stroke: every turn is left, and the
// outline goes round twice.
const char* const Star =
    "roomwalk-level 1\nstart 1000 1000 1 0\nroom 0 64 1 1\n"
    "wall 1000 1500 0 1\nwall 706 595 0 1\nwall 1476 1155 0 1\nwall 524 1155 0 1\nwall 1294 595 0 1\n";

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

std::vector<Broken> BrokenFiles() {
  std::vector<Broken> b = {
      {"Empty", "", 1, "no 'roomwalk-level 1' line"},
      {"OnlyComments", "# nothing\n\n", 2, "no 'roomwalk-level 1' line"},
      {"VersionNotFirst", WithLine(1, "start 96 96 1 0"), 1, "first line must be 'roomwalk-level 1'"},
      {"OtherVersion", WithLine(1, "roomwalk-level 3"), 1, "reads versions 1 and 2"},
      {"VersionFields", WithLine(1, "roomwalk-level 1 1"), 1, "1 field after the keyword, not 2"},
      {"SecondVersion", WithLine(2, "roomwalk-level 1"), 2, "second version"},
      {"NulInComment", WithLine(2, std::string("title Two # a\0b", 15)), 2, "NUL"},
      {"NotAscii", WithLine(2, "title Tw\xC3\xB6 rooms"), 2, "0xC3"},
      {"LoneCarriageReturn", WithLine(3, "start 96\r96 1 0"), 3, "carriage return"},
      {"ControlCharacter", WithLine(3, "start 96 96\x07 1 0"), 3, "0x07"},
      {"UnknownKeyword", WithLine(4, "gate 2 -32 32"), 4, "unknown keyword 'gate'"},
      {"KeywordCase", WithLine(4, "Lift 2 -32 32"), 4, "unknown keyword"},
      {"SecondTitle", WithLine(3, "title Again\nstart 96 96 1 0"), 3, "second title"},
      {"EmptyTitle", WithLine(2, "title   "), 2, "no text"},
      {"LongTitle", WithLine(2, "title " + std::string(61, 'x')), 2, "61 characters"},
      {"TabInTitle", WithLine(2, "title Two\trooms"), 2, "tabs"},
      {"SecondTextures", WithLine(3, "textures courtyard\ntextures classic\nstart 96 96 1 0"), 4,
       "second textures line; the first is line 3"},
      {"TexturesWithoutName", WithLine(3, "textures\nstart 96 96 1 0"), 3, "1 field after the keyword, not 0"},
      {"TexturesTwoNames", WithLine(3, "textures court yard\nstart 96 96 1 0"), 3, "not 2"},
      {"TexturesPath", WithLine(3, "textures ../courtyard\nstart 96 96 1 0"), 3,
       "texture set name '../courtyard' is not 1 to 32 letters"},
      {"TexturesLongName", WithLine(3, "textures " + std::string(33, 'a') + "\nstart 96 96 1 0"), 3, "not 1 to 32"},
      {"Hexadecimal", WithLine(3, "start 0x60 96 1 0"), 3, "'0x60' is not a whole number"},
      {"PlusSign", WithLine(3, "start +96 96 1 0"), 3, "not a whole number"},
      {"Fraction", WithLine(3, "start 96.5 96 1 0"), 3, "not a whole number"},
      {"LoneMinus", WithLine(3, "start - 96 1 0"), 3, "not a whole number"},
      {"HugeNumber", WithLine(3, "start 99999999999999999999 96 1 0"), 3, "outside 0..16383"},
      // Ten digits would wrap to a number in range modulo 2^32.
      {"FloorWrapsTo20", WithLine(5, "room 4294967316 96 1 2"), 5, "FLOOR 4294967316 is outside -8192..8191"},
      {"NegativeWrapsTo20", WithLine(5, "room -4294967276 96 1 2"), 5, "FLOOR -4294967276 is outside"},
      {"StartRoomWrapsTo1", WithLine(3, "start 96 96 4294967297 0"), 3, "start ROOM 4294967297 is not a room"},
      {"NextWrapsTo2", WithLine(7, "wall 192 0 4294967298 3"), 7, "NEXT 4294967298 is not a room"},
      {"LiftRoomWrapsTo2", WithLine(4, "lift 4294967298 -32 32"), 4, "lift ROOM 4294967298 is not a room"},
      {"NoStart", WithLine(3, ""), 13, "no start line"},
      {"SecondStart", WithLine(4, "start 90 90 1 0"), 4, "second start line; the first is line 3"},
      {"StartFields", WithLine(3, "start 96 96 1"), 3, "'start X Y ROOM ANGLE' has 4 fields after the keyword, not 3"},
      {"StartXRange", WithLine(3, "start 16384 96 1 0"), 3, "start X 16384 is outside 0..16383"},
      {"StartYRange", WithLine(3, "start 96 -1 1 0"), 3, "start Y -1 is outside"},
      {"AngleRange", WithLine(3, "start 96 96 1 256"), 3, "ANGLE 256"},
      {"StartRoomMissing", WithLine(3, "start 96 96 3 0"), 3, "start room 3 is not a room"},
      {"StartRoomZero", WithLine(3, "start 96 96 0 0"), 3, "start room 0 is not a room"},
      {"StartOutsideItsRoom", WithLine(3, "start 300 96 1 0"), 3, "not strictly inside room 1"},
      {"StartOnAWall", WithLine(3, "start 0 96 1 0"), 3, "not strictly inside"},
      {"RoomFields", WithLine(5, "room 0 96 1"), 5, "'room FLOOR HEIGHT CEILING FLOORTEX [FLAGS]' has 4 or 5"},
      {"RoomTooManyFields", WithLine(5, "room 0 96 1 2 0 0"), 5, "not 6"},
      {"FloorLow", WithLine(5, "room -8193 96 1 2"), 5, "FLOOR -8193 is outside -8192..8191"},
      {"FloorHigh", WithLine(5, "room 8192 96 1 2"), 5, "FLOOR 8192"},
      {"HeightZero", WithLine(5, "room 0 0 1 2"), 5, "HEIGHT 0 is outside 1..8192"},
      {"HeightHigh", WithLine(5, "room 0 8193 1 2"), 5, "HEIGHT 8193"},
      {"CeilingTextureZero", WithLine(5, "room 0 96 0 2"), 5, "CEILING texture 0 is outside 1..255"},
      {"FloorTextureHigh", WithLine(5, "room 0 96 1 256"), 5, "FLOORTEX texture 256"},
      {"FlagsHigh", WithLine(10, "room 8 80 1 2 256"), 10, "FLAGS 256 is outside 0..255"},
      {"WallBeforeRoom", WithLine(4, "lift 2 -32 32\nwall 0 0 0 3"), 5, "before the first room"},
      {"WallFields", WithLine(6, "wall 0 0 0"), 6, "'wall X Y NEXT TEXTURE' has 4 fields"},
      {"WallXRange", WithLine(12, "wall 16384 0 0 4"), 12, "wall X 16384"},
      {"WallYRange", WithLine(12, "wall 384 -1 0 4"), 12, "wall Y -1"},
      {"WallTextureZero", WithLine(9, "wall 0 192 0 0"), 9, "wall TEXTURE 0"},
      {"TwoWalls", WithLines({{8, ""}, {9, ""}}), 5, "room 1 has 2 walls; a room needs at least 3"},
      {"WallOfLengthZero", WithLine(8, "wall 192 0 0 3"), 7, "length 0"},
      {"Clockwise",
       WithLines({{6, "wall 0 0 0 3\nwall 0 192 0 3\nwall 192 192 0 3\nwall 192 0 0 3"}, {7, ""}, {8, ""}, {9, ""}}), 6,
       "turns right at (0, 0)"},
      {"TurnsRight", WithLine(8, "wall 60 60 0 3"), 8, "turns right at (60, 60)"},
      {"TurnsBack", WithLines({{8, "wall 96 0 0 3"}, {9, ""}}), 6, "turns back at (0, 0)"},
      {"GoesRoundTwice", Star, 3, "goes round 2 times"},
      {"NextMissing", WithLine(7, "wall 192 0 3 3"), 7, "NEXT 3 is not a room"},
      {"NextNegative", WithLine(7, "wall 192 0 -1 3"), 7, "NEXT -1 is not a room"},
      {"NextOwnRoom", WithLine(7, "wall 192 0 1 3"), 7, "own room"},
      {"PortalWithoutTwin", WithLine(14, "wall 192 192 0 4"), 7, "portal into room 2 has no twin"},
      {"TwinInTheWrongRoom", WithLine(13, "wall 384 192 1 4"), 13, "no twin"},
      {"LiftFields", WithLine(4, "lift 2 -32"), 4, "'lift ROOM LOW HIGH' has 3 fields"},
      {"LiftLowRange", WithLine(4, "lift 2 -8193 32"), 4, "LOW -8193"},
      {"LiftHighRange", WithLine(4, "lift 2 -32 8192"), 4, "HIGH 8192"},
      {"LiftLowNotBelowHigh", WithLine(4, "lift 2 32 32"), 4, "LOW 32 must be below HIGH 32"},
      {"LiftRoomMissing", WithLine(4, "lift 3 -32 32"), 4, "lift's room 3 is not a room"},
      {"SecondLiftForARoom", WithLine(4, "lift 2 -32 32\nlift 2 0 10"), 5,
       "second lift for room 2; the first is line 4"},
      // 3 walls a room and 256 walls in all leave room for 85 rooms; a room
      // line past 255 is refused where it stands, whatever its walls.
      {"TooManyRooms", "roomwalk-level 1\n" + Repeat("room 0 64 1 1\n", 256), 1 + 256, "at most 255 rooms"},
      {"TooBig", "roomwalk-level 1\n" + std::string(MaxLevelFileBytes, '\n'), 1048561, "larger than 1 MiB"},
  };
  // 257 walls in rooms of 4, the last of them too many.
  std::string walls = "roomwalk-level 1\nstart 10 10 1 0\n";
  int line = 2;
  for (int r = 0; r < 65; ++r) {
    const std::string x = std::to_string(r * 20), x2 = std::to_string(r * 20 + 20);
    walls +=
        "room 0 64 1 1\nwall " + x + " 0 0 1\nwall " + x2 + " 0 0 1\nwall " + x2 + " 20 0 1\nwall " + x + " 20 0 1\n";
    line += 5;
  }
  b.push_back({"TooManyWalls", walls, static_cast<uint32_t>(line - 3), "at most 256 walls"});
  return b;
}

class BrokenLevelTest : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenLevelTest, NamesTheLineAtFault) {
  const Broken& b = GetParam();
  Level level;
  LevelError error;
  ASSERT_FALSE(ReadLevel(b.Text, "bad.level", level, error));
  EXPECT_EQ(error.Line, b.Line) << error.Text();
  EXPECT_NE(error.Message.find(b.Says), std::string::npos) << error.Text();
  // rfind with position 0 can match only at the start, so this tests that the text begins with the
  // source name and the line.
  EXPECT_EQ(error.Text().rfind("bad.level:" + std::to_string(b.Line) + ": ", 0), 0u) << error.Text();
  EXPECT_EQ(error.Text().find('\n'), std::string::npos);
  // The level was empty before the call; a reader that filled it as it went and then failed would
  // leave rooms here.
  EXPECT_EQ(level.RoomCount, 0) << "a refused file leaves no level";
}

// The generator names each test after its case, where the default would be a bare index.
INSTANTIATE_TEST_SUITE_P(Rules, BrokenLevelTest, ::testing::ValuesIn(BrokenFiles()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LevelFileTest, TheLimitsThemselvesAreAccepted) {
  Level level;
  LevelError error;
  // 85 rooms of at least 3 walls need 255 of the 256 walls, so both limits are met in one file. A
  // further room would not fit.
  ASSERT_TRUE(ReadLevel(LargestLevelText(), "largest.level", level, error)) << error.Text();
  EXPECT_EQ(level.RoomCount, 85);
  EXPECT_EQ(level.WallCount, 256);
  EXPECT_EQ(PortalPairs(level), 84);
  // Floor, height, ceiling texture and flags are each at the end of their range; one step further
  // is refused in the cases FloorLow, HeightHigh and FlagsHigh above.
  const std::string extremes = WithLine(5, "room -8192 8192 255 1 255");
  ASSERT_TRUE(ReadLevel(extremes, "edge.level", level, error)) << error.Text();
  EXPECT_EQ(level.Rooms[1].Floor, -8192);
  EXPECT_EQ(level.Rooms[1].Height, 8192);
  EXPECT_EQ(level.Rooms[1].Flags, 255);
}

TEST(LevelFileTest, AcceptsTheFormsAValidFileMayTake) {
  std::string crlf;
  for (char c : std::string(TwoRooms)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string noFinalLineEnd = std::string(TwoRooms).substr(0, std::strlen(TwoRooms) - 1);
  const std::string tabs = WithLine(6, "wall\t0   0\t \t0 3");
  const std::string comments =
      "# Ein Raum f\xC3\xBCr zwei \x01\r\n\n" + WithLine(4, "lift 2 -32 32   # \xE2\x86\x91 and down");
  const std::string titled = WithLine(2, "title   A level: 2 rooms, #1 of 3  # the rest is a comment");
  const std::string straight = WithLine(8, "wall 192 192 0 3\nwall 96 192 0 3");  // (96, 192) on a straight line
  const std::string plain = WithLine(2, "");
  const std::string noLift = WithLine(4, "");
  const std::string maxTitle = WithLine(2, "title " + std::string(60, '~'));
  const std::string signs = WithLine(3, "start 0096 96 01 -0");
  const std::string zeros = WithLine(3, "start 0000000000000000000096 96 00000000000000000001 0");
  const std::string textured = WithLine(14, "wall 192 192 1 4\n  textures\t" + std::string(29, 'z') + "_-9 # a set");
  for (const std::string& text :
       {crlf, noFinalLineEnd, tabs, comments, titled, straight, plain, noLift, maxTitle, signs, zeros, textured}) {
    Level level;
    LevelError error;
    EXPECT_TRUE(ReadLevel(text, "ok.level", level, error)) << error.Text() << "\n" << text;
  }
  Level level;
  LevelError error;
  ASSERT_TRUE(ReadLevel(titled, "ok.level", level, error));
  EXPECT_EQ(level.Title, "A level: 2 rooms,");
  ASSERT_TRUE(ReadLevel(straight, "ok.level", level, error));
  EXPECT_EQ(level.Rooms[1].LastWall - level.Rooms[1].FirstWall + 1, 5);
  ASSERT_TRUE(ReadLevel(noLift, "ok.level", level, error));
  EXPECT_EQ(level.MoverCount, 0);
  EXPECT_EQ(level.Textures, "");
  ASSERT_TRUE(ReadLevel(textured, "ok.level", level, error));
  EXPECT_EQ(level.Textures, std::string(29, 'z') + "_-9");
}

TEST(LevelFileTest, TheTextureCheckNamesTheFirstLineUsingAMissingPage) {
  Level level;
  LevelError error;
  ASSERT_TRUE(ReadLevel(TwoRooms, "two.level", level, error));
  // The fixture's highest texture is 4, so 4 pages are just enough.
  EXPECT_TRUE(CheckLevelTextures(level, 4, error));
  EXPECT_TRUE(CheckLevelTextures(level, 255, error));
  ASSERT_FALSE(CheckLevelTextures(level, 3, error));
  EXPECT_EQ(error.Text(), "two.level:11: texture 4 is not in MYWALLS.DAT, which holds 3 pages");
  ASSERT_FALSE(CheckLevelTextures(level, 1, error));
  EXPECT_EQ(error.Text(), "two.level:5: texture 2 is not in MYWALLS.DAT, which holds 1 page");
  ASSERT_FALSE(CheckLevelTextures(level, 0, error));
  EXPECT_EQ(error.Line, 5u);
}

TEST(LevelFileTest, AFileThatCannotBeReadSaysSo) {
  Level level;
  LevelError error;
  // The directory is newly made, so the file named in it cannot exist.
  EXPECT_FALSE(ReadLevelFile(MakeTempDir() + "/none.level", level, error));
  EXPECT_NE(error.Text().find("none.level: cannot be opened"), std::string::npos) << error.Text();
  EXPECT_FALSE(ReadLevelFile(MakeTempDir(), level, error)) << "a directory is no level";
}

}  // namespace
