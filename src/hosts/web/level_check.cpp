// The level checker of the editor page: what roomwalk --check-level says of
// a level's text, so that the page lists the very same lines.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "assets/assets.h"
#include "platform/files.h"
#include "world/level_check.h"

namespace {

// The name that the lines give the text, as if it were a file of that name.
constexpr const char* EditedFile = "editor.level";

// The errors and warnings of --check-level EditedFile in the working
// directory, one a line, in their order; empty for a level that passes. The
// one-line summary of a passing level is not among them.
std::string CheckLevelMessages(std::string_view text) {
  int pages = -1;  // not checked without the data file
  if (std::FILE* walls = OpenForReading("MYWALLS.DAT")) {
    pages = static_cast<int>(FileSize(walls) / TexturePageSize);
    CloseFile(walls);
  }
  std::string lines;
  for (const LevelMessage& message : CheckLevel(text, EditedFile, pages)) lines += message.Text + "\n";
  return lines;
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
