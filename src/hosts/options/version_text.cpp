#include "hosts/options/version_text.h"

#include <CLI/CLI.hpp>

#include "shell/version.h"

namespace {

std::string Lowered(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

}  // namespace

std::string UsageErrorText(const std::string& message) {
  for (const char* unexpected :
       {"The following argument was not expected: ", "The following arguments were not expected: "}) {
    const std::string lead = unexpected;
    if (message.rfind(lead, 0) == 0) {
      const std::string words = message.substr(lead.size());
      return (words.find(' ') == std::string::npos ? "unexpected argument '" : "unexpected arguments '") + words + "'";
    }
  }
  return Lowered(message);
}

std::string VersionText(const std::string& program) {
  return program + " " ROOMWALK_VERSION_TEXT
                   "\n"
                   "Copyright (C) 2026 the roomwalk developers\n"
                   "License: MIT (Expat) <https://opensource.org/licenses/MIT>\n"
                   "This is free software: you are free to change and redistribute it.\n"
                   "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::variant<std::vector<std::string>, int> ReadCommandWords(int argc, char** argv, const std::string& program,
                                                             void (*printUsage)(std::FILE*),
                                                             int (*usageFailure)(const std::string&)) {
  std::vector<std::string> words;
  bool help = false, version = false;
  CLI::App app;
  app.set_help_flag();  // the tool's usage, written by hand
  app.add_flag("-h,--help", help);
  app.add_flag("--version", version);
  app.add_option("words", words);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return usageFailure(UsageErrorText(e.what()));
  }
  if (help) {
    printUsage(stdout);
    return 0;
  }
  if (version) {
    std::fputs(VersionText(program).c_str(), stdout);
    return 0;
  }
  return words;
}
