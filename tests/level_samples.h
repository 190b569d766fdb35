// Level files made for tests and benchmarks.
#pragma once
#include <map>
#include <string>

// Two rooms joined by a portal, the second a lift.
inline const char* const TwoRooms =
    "roomwalk-level 1\n"   // 1
    "title Two rooms\n"    // 2
    "start 96 96 1 0\n"    // 3
    "lift 2 -32 32\n"      // 4
    "room 0 96 1 2\n"      // 5
    "wall 0 0 0 3\n"       // 6
    "wall 192 0 2 3\n"     // 7
    "wall 192 192 0 3\n"   // 8
    "wall 0 192 0 3\n"     // 9
    "room 8 80 1 2 1\n"    // 10
    "wall 192 0 0 4\n"     // 11
    "wall 384 0 0 4\n"     // 12
    "wall 384 192 0 4\n"   // 13
    "wall 192 192 1 4\n";  // 14

// Room 1's east side is a solid wall and a portal on one line. A move is
// refused within 16 units of a solid wall's line wherever along it the
// target lies, so the viewer gets out through the portal only when the
// portal's wall comes first in the room; the level check warns of the other
// order.
inline std::string DoorBesideAWall(bool portalFirst) {
  const std::string solid = "wall 192 0 0 3\n", portal = "wall 192 96 2 3\n";
  return "roomwalk-level 1\nstart 150 150 1 192\n"
         "room 0 96 1 2\n" +
         std::string(portalFirst ? portal + "wall 192 192 0 3\nwall 0 192 0 3\nwall 0 0 0 3\n" + solid
                                 : "wall 0 0 0 3\n" + solid + portal + "wall 192 192 0 3\nwall 0 192 0 3\n") +
         "room 0 96 1 2\nwall 192 96 0 4\nwall 384 96 0 4\nwall 384 192 0 4\nwall 192 192 1 4\n";
}

// The largest level the format allows: 256 walls, which at 3 a room leave
// room for 85 rooms. A strip of triangles, each joined to the next by a
// portal; the last has a straight vertex to make the 256th wall.
inline std::string LargestLevelText() {
  const auto B = [](int i) { return std::to_string(i * 100) + " 0"; };
  const auto T = [](int i) { return std::to_string(i * 100 + 50) + " 100"; };
  std::string text = "roomwalk-level 1\ntitle A strip of 85 triangles\nstart 50 30 1 64\nlift 2 -40 40\n";
  for (int k = 0; k <= 42; ++k) {
    const int up = 2 * k + 1;  // B(k), B(k+1), T(k)
    const std::string before = k > 0 ? std::to_string(up - 1) : "0";
    text += "room " + std::to_string(k % 5 * 8) + " 96 1 2\n";
    if (k < 42) {
      text += "wall " + B(k) + " 0 3\nwall " + B(k + 1) + " " + std::to_string(up + 1) + " 3\nwall " + T(k) + " " +
              before + " 3\n";
      // The room after it: B(k+1), T(k+1), T(k).
      text += "room " + std::to_string(k % 3 * 8) + " 80 1 2\n";
      text += "wall " + B(k + 1) + " " + std::to_string(up + 2) + " 4\nwall " + T(k + 1) + " 0 4\nwall " + T(k) + " " +
              std::to_string(up) + " 4\n";
    } else {
      text += "wall " + B(k) + " 0 3\nwall " + std::to_string(k * 100 + 50) + " 0 0 3\nwall " + B(k + 1) +
              " 0 3\nwall " + T(k) + " " + before + " 3\n";
    }
  }
  return text;
}

// A level at the edges of what the format allows: a 12-sided room at the far
// end of the coordinate range with its floor at the lowest height, a room
// above it at the highest, one of the least height, flags other than 0 and
// 1, and lifts over the whole range of floors.
inline const char* const Extremes =
    "roomwalk-level 1\n"
    "title Extremes\n"
    "start 16000 383 1 200\n"
    "lift 3 -8192 8191\n"
    "lift 1 -8192 -8000\n"
    "room -8192 8192 1 2 3\n"
    "wall 15907 35 0 1\nwall 16093 35 0 2\nwall 16255 128 0 3\nwall 16348 290 0 4\n"
    "wall 16348 476 0 5\nwall 16255 638 0 1\nwall 16093 731 2 2\nwall 15907 731 0 3\n"
    "wall 15745 638 0 4\nwall 15652 476 0 5\nwall 15652 290 0 1\nwall 15745 128 0 2\n"
    "room 8191 8192 5 4 2\n"
    "wall 15907 731 1 3\nwall 16093 731 3 4\nwall 16093 1100 0 5\nwall 15907 1100 0 1\n"
    "room 0 1 3 5 255\n"
    "wall 16093 731 0 2\nwall 16383 900 0 3\nwall 16093 1100 2 4\n";

// Version 2: a hall, a door 32 units deep in its east side and a room beyond
// it; a switch on the hall's north wall (wall 1) opens the door, one on its
// south wall (wall 3) sends the far room, a triggered lift, on its trip.
inline const char* const DoorRooms =
    "roomwalk-level 2\n"      // 1
    "start 120 96 1 192\n"    // 2: facing east, towards the door
    "room 0 96 1 2\n"         // 3: the hall
    "wall 0 0 0 3\n"          // 4
    "wall 192 0 2 3\n"        // 5
    "wall 192 192 0 3\n"      // 6
    "wall 0 192 0 3\n"        // 7
    "room 0 96 1 2\n"         // 8: the door
    "wall 192 0 0 3\n"        // 9
    "wall 224 0 3 3\n"        // 10
    "wall 224 192 0 3\n"      // 11
    "wall 192 192 1 3\n"      // 12
    "room 0 96 1 2\n"         // 13: beyond
    "wall 224 0 0 4\n"        // 14
    "wall 416 0 0 4\n"        // 15
    "wall 416 192 0 4\n"      // 16
    "wall 224 192 2 4\n"      // 17
    "door 2 4 20\n"           // 18
    "lift 3 0 64 trigger\n"   // 19
    "switch 1 1 2\n"          // 20
    "switch 1 3 3\n"          // 21
    "light 1 -40\n"           // 22
    "sky 3 4\n"               // 23
    "thing 300 96 3 4 48\n";  // 24

// A door 20 units wide, its solid neighbours on its line listed after it,
// into a room that widens behind it: the viewer fits through only where the
// room behind is 32 units wide, so only a long step gets there.
inline const char* const NarrowDoorIntoAWideningRoom =
    "roomwalk-level 1\nstart 96 96 1 192\n"
    "room 0 96 1 2\nwall 192 86 2 3\nwall 192 106 0 3\nwall 192 192 0 3\nwall 0 192 0 3\nwall 0 0 0 3\n"
    "wall 192 0 0 3\n"
    "room 0 96 1 2\nwall 192 86 0 4\nwall 384 0 0 4\nwall 384 192 0 4\nwall 192 106 1 4\n";

// Room 1's east side is two doors on one line, into two rooms side by side.
inline const char* const TwoDoorsOnOneLine =
    "roomwalk-level 1\nstart 96 96 1 192\n"
    "room 0 96 1 2\nwall 0 0 0 3\nwall 192 0 2 3\nwall 192 96 3 3\nwall 192 192 0 3\nwall 0 192 0 3\n"
    "room 0 96 1 2\nwall 192 0 0 4\nwall 384 0 0 4\nwall 384 96 0 4\nwall 192 96 1 4\n"
    "room 0 96 1 2\nwall 192 96 0 4\nwall 384 96 0 4\nwall 384 192 0 4\nwall 192 192 1 4\n";

// A door 34 units wide; the room behind it lists first its slanted wall that
// starts at the door.
inline const char* const SlantedWallFirstBehindADoor =
    "roomwalk-level 1\nstart 96 96 1 192\n"
    "room 0 96 1 2\nwall 192 79 2 3\nwall 192 113 0 3\nwall 192 192 0 3\nwall 0 192 0 3\nwall 0 0 0 3\n"
    "wall 192 0 0 3\n"
    "room 0 96 1 2\nwall 192 79 0 4\nwall 288 0 0 4\nwall 384 0 0 4\nwall 384 192 0 4\nwall 192 113 1 4\n";

// A level's text with lines replaced, counted from 1: each by a text that may
// hold several lines, or by none when the text is empty.
inline std::string Edited(const std::string& all, const std::map<int, std::string>& edits) {
  std::string out;
  int line = 1;
  for (size_t at = 0; at < all.size(); ++line) {
    const size_t end = all.find('\n', at);
    const auto edit = edits.find(line);
    if (edit == edits.end())
      out += all.substr(at, end - at + 1);
    else if (!edit->second.empty())
      out += edit->second + "\n";
    at = end + 1;
  }
  return out;
}
