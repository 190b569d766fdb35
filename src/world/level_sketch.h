// What a level file's room, wall, start, mover, switch, light, sky and thing
// lines say, read leniently:
// numbers that are missing or not numbers count as 0 and nothing is checked.
// It finds the line of each room and wall of a level that reads, and lets a
// drawing show a file that does not.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "world/movers.h"

struct SketchWall {
  uint32_t Line;
  int32_t X, Y, Next;
};

struct SketchRoom {
  uint32_t Line;
  int32_t Floor;
  std::vector<SketchWall> Walls;
};

struct LevelSketch {
  std::vector<SketchRoom> Rooms;  // room n is Rooms[n - 1]
  uint32_t StartLine = 0;         // 0: no start line
  int32_t StartX = 0, StartY = 0, StartRoom = 0, StartAngle = 0;
  // A lift or door line, of the kind its keyword and last word give.
  struct MoverLine {
    uint32_t Line;
    int32_t Room;
    const MoverKindRow* Kind;  // null when the line gives no kind
  };
  std::vector<MoverLine> Movers;
  struct SwitchLine {
    uint32_t Line;
    int32_t Room, Wall, Target;  // Wall counted from 1 in the room
  };
  std::vector<SwitchLine> Switches;
  struct ThingLine {
    uint32_t Line;
    int32_t X, Y, Room, Texture;
  };
  std::vector<ThingLine> Things;
  struct RoomLookLine {
    uint32_t Line;
    int32_t Room, Value;
  };
  std::vector<RoomLookLine> Lights, Skies;
};

// The mover of a room, null for none.
const LevelSketch::MoverLine* MoverOfRoom(const LevelSketch& sketch, int32_t room);

LevelSketch SketchLevel(std::string_view text);

// A point of the ground that a line of the file stands for: a wall's middle,
// a room's centre, the start, a mover's room, a switch's wall, a thing. False
// when the line has none.
bool PlaceOfLine(const LevelSketch& sketch, uint32_t line, double& x, double& y);
