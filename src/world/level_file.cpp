#include "world/level_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/printable_text.h"

std::string LevelError::Text() const {
  const std::string file = PrintableText(File);
  if (Line == 0) return file + ": " + Message;
  return file + ":" + std::to_string(Line) + ": " + Message;
}

bool ReadLevelText(const std::string& path, std::string& text, LevelError& error) {
  error = {path, 0, ""};
  text.clear();
  std::string problem;
  std::FILE* file = OpenForReading(path.c_str(), &problem);  // a FIFO would block the start
  if (file == nullptr) {
    error.Message = "cannot be opened (" + problem + ")";
    return false;
  }
  // The extra byte lets a file over the limit show itself, so that ReadLevel refuses it instead of
  // reading a cut text.
  std::vector<char> bytes(MaxLevelFileBytes + 1);
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  // Saved before fclose, which may overwrite errno.
  const int reason = errno;
  std::fclose(file);
  if (failed) {
    error.Message = std::string("cannot be read (") + std::strerror(reason) + ")";
    return false;
  }
  text.assign(bytes.data(), got);
  return true;
}

bool ReadLevelFile(const std::string& path, Level& level, LevelError& error) {
  std::string text;
  return ReadLevelText(path, text, error) && ReadLevel(text, path, level, error);
}

bool CheckLevelTextures(const Level& level, int pages, LevelError& error) {
  const int highest = HighestTextureNumber(level);
  if (highest <= pages) return true;
  error = {level.Source.empty() ? "the built-in level" : level.Source, 0, ""};
  int texture = highest;
  for (int t = pages + 1; t <= highest; ++t) {
    const uint32_t line = level.TextureLine[t];
    if (line != 0 && (error.Line == 0 || line < error.Line)) {
      error.Line = line;
      texture = t;
    }
  }
  error.Message = "texture " + std::to_string(texture) + " is not in MYWALLS.DAT, which holds " +
                  std::to_string(pages) + (pages == 1 ? " page" : " pages");
  return false;
}
