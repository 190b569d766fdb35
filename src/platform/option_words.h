// Reads a command line option by option: each option word, and the value
// word that some options take after them.
#pragma once
#include <string>
#include <vector>

class OptionWords {
 public:
  explicit OptionWords(const std::vector<std::string>& args) : args_(args) {}

  // Moves to the next option word; false at the end of the line.
  bool Next() {
    if (next_ >= args_.size()) return false;
    option_ = args_[next_++];
    value_.clear();
    return true;
  }

  const std::string& Option() const { return option_; }

  // Takes the word after the option; false when there is none or it is empty.
  bool Value(std::string& into) {
    if (next_ >= args_.size() || args_[next_].empty()) return false;
    into = value_ = args_[next_++];
    return true;
  }

  std::string BadValueMessage() const {
    return "option " + option_ + " needs a valid value" +
           (value_.empty() ? "" : " (got '" + value_ + "')");
  }

 private:
  const std::vector<std::string>& args_;
  size_t next_ = 0;
  std::string option_;
  std::string value_;
};
