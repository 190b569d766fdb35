// Level files made for tests and benchmarks.
#pragma once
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
      text += "wall " + B(k) + " 0 3\nwall " + B(k + 1) + " " + std::to_string(up + 1) + " 3\nwall " + T(k) +
              " " + before + " 3\n";
      // The room after it: B(k+1), T(k+1), T(k).
      text += "room " + std::to_string(k % 3 * 8) + " 80 1 2\n";
      text += "wall " + B(k + 1) + " " + std::to_string(up + 2) + " 4\nwall " + T(k + 1) + " 0 4\nwall " + T(k) +
              " " + std::to_string(up) + " 4\n";
    } else {
      text += "wall " + B(k) + " 0 3\nwall " + std::to_string(k * 100 + 50) + " 0 0 3\nwall " + B(k + 1) +
              " 0 3\nwall " + T(k) + " " + before + " 3\n";
    }
  }
  return text;
}
