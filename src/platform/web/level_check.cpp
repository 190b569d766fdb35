// The level checker of the editor page: what roomwalk --check-level says of
// a level's text, so that the page lists the very same lines.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "assets/assets.h"
#include "platform/files.h"
#include "world/level_file.h"

namespace {

// The name that the lines give the text, as if it were a file of that name.
constexpr const char* EditedFile = "editor.level";

// The errors and warnings of --check-level EditedFile in the working
// directory, one a line, in their order; empty for a level that passes. The
// one-line summary of a passing level is not among them.
std::string CheckLevelMessages(std::string_view text) {
  const auto level = std::make_unique<Level>();
  LevelError error;
  if (!ReadLevel(text, EditedFile, *level, error)) return error.Text() + "\n";
  if (std::FILE* walls = OpenForReading("MYWALLS.DAT")) {
    const int pages = static_cast<int>(FileSize(walls) / TexturePageSize);
    CloseFile(walls);
    if (!CheckLevelTextures(*level, pages, error)) return error.Text() + "\n";
  }
  return "";
}

}  // namespace

extern "C" {

// The page's text of length bytes; the lines stay valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* roomwalkWebCheckLevel(const char* text, int length) {
  static std::string lines;
  lines = CheckLevelMessages(std::string_view(text, static_cast<size_t>(length)));
  return lines.c_str();
}

}  // extern "C"
