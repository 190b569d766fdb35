// A recorded walk of the source tree, and what an engine needs to play it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "hosts/script/script.h"
#include "test_support.h"
#include "world/level.h"
#include "world/level_file.h"

// Its script, the pass of its Esc, and its level file (none for the built-in
// level); the paths are the source tree's.
struct Walk {
  const char* Script;
  int32_t Passes;
  const char* LevelFile;
};

inline std::string SourcePath(const std::string& path) { return std::string(ROOMWALK_SOURCE_DIR) + "/" + path; }

inline Script WalkScript(const Walk& walk) {
  std::string error;
  std::optional<Script> script = ParseScript(ReadFile(SourcePath(walk.Script)), error);
  EXPECT_TRUE(script) << walk.Script << ": " << error;
  return script.value_or(Script{});
}

inline Level WalkLevel(const Walk& walk) {
  Level level = BuiltInLevel();
  LevelError error;
  if (walk.LevelFile != nullptr) {
    EXPECT_TRUE(ReadLevelFile(SourcePath(walk.LevelFile), level, error)) << error.Text();
  }
  return level;
}
