#include "hosts/headless/level_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "hosts/catalogue/catalogue.h"
#include "hosts/plan/level_plan.h"
#include "hosts/start/level_choice.h"
#include "platform/files.h"
#include "platform/png/png_image.h"

namespace {

struct LevelCommand {
  std::string File;
  std::string Plan;  // empty: no plan
  bool Strict = false;
};

constexpr const char* CommandUsage =
    "roomwalk: use --check-level FILE [--strict] [--plan OUT.png] or --plan FILE.level OUT.png [--strict] (see "
    "roomwalk "
    "--help)";

// An option's value after an equals sign or as the next word.
bool Value(const std::vector<std::string>& args, size_t& i, std::string_view name, std::string& value) {
  const std::string& arg = args[i];
  // The equals sign must follow the name directly: --plan=a.png gives a.png, while --planner=a.png
  // matches neither branch and is refused.
  if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
  } else if (arg == name && i + 1 < args.size()) {
    // The next word is taken even if it starts with a dash, and i moves past it for the caller's
    // loop.
    value = args[++i];
  } else {
    return false;
  }
  return !value.empty();
}

bool Parse(const std::vector<std::string>& args, LevelCommand& command) {
  std::vector<std::string> words;  // file names without an option
  bool checking = false, planning = false, wordsOnly = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string value;
    if (wordsOnly) {
      words.push_back(args[i]);
    } else if (args[i] == "--") {
      wordsOnly = true;  // file names that may start with -
    } else if (args[i] == "--strict") {
      command.Strict = true;
    } else if (args[i].rfind("--check-level", 0) == 0) {
      if (checking || !Value(args, i, "--check-level", command.File)) return false;
      checking = true;
    } else if (args[i].rfind("--plan", 0) == 0 && checking) {
      if (planning || !Value(args, i, "--plan", command.Plan)) return false;
      planning = true;
    } else if (args[i] == "--plan" && !planning) {
      planning = true;  // its two files follow as words
    } else if (args[i].rfind("-", 0) == 0 || (!planning && !checking)) {
      return false;
    } else {
      words.push_back(args[i]);
    }
  }
  if (checking) return words.empty() && (!planning || !command.Plan.empty());
  if (!planning || words.size() != 2) return false;
  command.File = words[0];
  command.Plan = words[1];
  return !command.File.empty() && !command.Plan.empty();
}

bool WritePlan(const std::string& path, const LevelCheckResult& check) {
  const PlanRaster plan = DrawLevelPlan(check.Text, check.Messages);
  std::vector<uint8_t> png;
  std::string problem;
  // The picture is encoded in memory first, so a failure there leaves an existing file as it was.
  if (!EncodeRgbPng(plan.Width(), plan.Height(), plan.Rgb(), png, problem) ||
      !ReplaceFile(path, png.data(), png.size(), problem)) {
    std::fprintf(stderr, "roomwalk: the plan %s cannot be written (%s)\n", path.c_str(), problem.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool IsLevelCommand(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg.rfind("--check-level", 0) == 0 || arg.rfind("--plan", 0) == 0 || arg == "--strict") return true;
  }
  return false;
}

int RunLevelCommand(const std::vector<std::string>& args) {
  LevelCommand command;
  if (!Parse(args, command)) {
    std::fprintf(stderr, "%s\n", CommandUsage);
    return 2;
  }
  if (!command.Plan.empty() && !PngAvailable()) {
    std::fprintf(stderr, "roomwalk: --plan: %s\n", PngUnavailableText);
    return 2;
  }
  const std::vector<CatalogueFolder> folders = CatalogueFolders();
  // A name, as --level takes (--check-level keep), unless a file of that name is here.
  std::error_code missing;
  if (!std::filesystem::exists(command.File, missing))
    if (std::optional<std::string> found = FindLevel(command.File, folders)) command.File = *found;
  const LevelCheckResult check = CheckLevelCommand(
      command.File, command.Strict, [&folders](const std::string& set) { return FindTextureSet(set, folders); });
  // A file that reads with errors is still drawn, its errors circled.
  if (!command.Plan.empty() && !check.Text.empty() && !WritePlan(command.Plan, check)) return 3;
  return check.ExitCode;
}
