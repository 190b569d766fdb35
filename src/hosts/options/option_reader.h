// Reads a command line's options as people write them, through CLI11:
// --name=value or --name value, the last of a repeated option counting, and
// one-line errors that say what each value must be.
#pragma once
#include <CLI/CLI.hpp>
#include <functional>
#include <map>
#include <string>
#include <vector>

class OptionReader {
 public:
  // kind names the command line in the error for an unknown option
  // ("unknown headless option"); empty for the plain one.
  explicit OptionReader(std::string kind = "");

  // An option that takes a whole number from lo to hi.
  CLI::Option* Number(const std::string& name, int& into, int lo, int hi);
  CLI::Option* Number(const std::string& name, uint32_t& into, uint32_t lo, uint32_t hi);
  // A number (a fraction allowed) from lo to hi.
  CLI::Option* Number(const std::string& name, double& into, double lo, double hi);
  // A word that must not be empty; what says what it is ("a file name").
  CLI::Option* Text(const std::string& name, std::string& into, const std::string& what);
  // A value that take turns into the options; false when it is not one.
  // what says what the value must be, for the error.
  CLI::Option* Value(const std::string& name, const std::string& what, std::function<bool(const std::string&)> take);
  // As Value, with take giving the reason a value is refused, for the error.
  CLI::Option* ValueWithReason(const std::string& name, const std::string& what,
                               std::function<bool(const std::string&, std::string&)> take);
  // An option without a value; --name=false (or no, off, 0) takes it back.
  CLI::Option* Flag(const std::string& name, bool& into, bool whenGiven = true);

  // False with a one-line message on a usage error.
  bool Read(const std::vector<std::string>& args, std::string& error);

  CLI::App& App() { return app_; }

 private:
  template <typename Whole>
  CLI::Option* WholeNumber(const std::string& name, Whole& into, Whole lo, Whole hi);
  std::string Explain(const CLI::ParseError& e) const;
  void Wants(const std::string& name, const std::string& what) { wants_[name] = what; }

  CLI::App app_;
  std::string kind_;
  std::map<std::string, std::string> wants_;  // option name: what its value must be
  std::string failure_;                       // set by a value that was refused
};
