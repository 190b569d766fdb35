// A text file written a whole line at a time, for files that are followed
// while the run goes on (status lines, recordings): each line reaches the
// file in one write, so even a killed run leaves only whole lines.
#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

class LineFile {
 public:
  LineFile() = default;
  LineFile(const LineFile&) = delete;
  LineFile& operator=(const LineFile&) = delete;
  ~LineFile() { Close(); }

  // Creates or empties the file; false with the reason when it cannot. A FIFO
  // without a reader is refused rather than waited for.
  bool Open(const std::string& path, std::string& problem);
  // Writes the line and its line end; false with the reason when that failed,
  // and the file is then cut back to its last whole line where it can be.
  bool WriteLine(std::string_view line, std::string& problem);
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

 private:
  int fd_ = -1;
  off_t written_ = 0;
  std::string path_;
  std::string buffer_;  // kept, so that a line allocates nothing once it has grown
};
