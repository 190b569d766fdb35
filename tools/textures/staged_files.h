// Files written to temporaries beside their final names and renamed into
// place only once every one of them is complete, so that a failure leaves
// the directory as it was.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class StagedFiles {
 public:
  explicit StagedFiles(std::string dir);
  ~StagedFiles();  // removes what was staged and not committed
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  // Writes the bytes to a temporary in the directory. On failure returns
  // false with the path and the reason in problem.
  bool Stage(const std::string& name, const std::vector<uint8_t>& bytes, std::string& problem);
  // Removes the files named first (those that belong to the files replaced),
  // then renames every staged file to its name, in the order staged.
  bool Commit(std::string& problem, const std::vector<std::string>& removedFirst = {});

 private:
  struct Staged {
    std::string Temporary, Final;
  };
  std::string dir_;
  std::vector<Staged> staged_;
};
