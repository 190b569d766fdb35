// What a level file's room, wall, start and lift lines say, read leniently:
// numbers that are missing or not numbers count as 0 and nothing is checked.
// It finds the line of each room and wall of a level that reads, and lets a
// drawing show a file that does not.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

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
  struct LiftLine {
    uint32_t Line;
    int32_t Room;
  };
  std::vector<LiftLine> Lifts;
};

LevelSketch SketchLevel(std::string_view text);

// A point of the ground that a line of the file stands for: a wall's middle,
// a room's centre, the start, a lift's room. False when the line has none.
bool PlaceOfLine(const LevelSketch& sketch, uint32_t line, double& x, double& y);
