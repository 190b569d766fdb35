// The level file: a text of keyword lines (roomwalk-level, title, textures,
// start, room, wall, lift; from version 2 on also door, switch, light, sky
// and thing) read into a Level and checked, so that nothing a
// file holds can make the movement or the renderer divide by zero or reach
// outside the tables. Every refusal names the file and the line at fault.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/level.h"

constexpr size_t MaxLevelFileBytes = 1 << 20;
constexpr size_t MaxTitleLength = 60;
constexpr size_t MaxTexturesNameLength = 32;
constexpr int32_t MaxCoordinate = 16383;
constexpr int32_t LowestFloor = -8192;
constexpr int32_t HighestFloor = 8191;
constexpr int32_t MaxRoomHeight = 8192;
constexpr int32_t DefaultDoorSpeed = 4;
constexpr int32_t MaxDoorSpeed = 64;
constexpr int32_t DefaultDoorWait = 140;
constexpr int32_t MaxDoorWait = 3500;
constexpr int32_t MaxLight = 254;
constexpr int32_t DefaultThingSize = 64;
constexpr int32_t MinThingSize = 8;
constexpr int32_t MaxThingSize = 1024;

struct LevelError {
  std::string File;
  uint32_t Line = 0;  // 0 when no line is at fault (a file that cannot be read)
  std::string Message;

  // "FILE:LINE: message", or "FILE: message" without a line.
  std::string Text() const;
};

// Reads a level from the whole text of a file; name is what the messages
// call the file. On failure the level is left empty and error says why.
bool ReadLevel(std::string_view text, std::string_view name, Level& level, LevelError& error);

// The text of the file at path, of which no more than 1 MiB and one byte is
// read (ReadLevel refuses a text beyond 1 MiB).
bool ReadLevelText(const std::string& path, std::string& text, LevelError& error);

// Reads the file at path, of which no more than 1 MiB and one byte is read.
bool ReadLevelFile(const std::string& path, Level& level, LevelError& error);

// Every texture number that the level uses must name one of the pages. For a
// level file the error names the first line that uses a missing page.
bool CheckLevelTextures(const Level& level, int pages, LevelError& error);
