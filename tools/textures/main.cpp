// roomwalk-textures: packs PNG pictures into the texture and palette files
// roomwalk reads, and unpacks those files into PNG pictures again.
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "commands.h"
#include "hosts/options/version_text.h"
#include "hosts/output/standard_output.h"

namespace {

// Kept apart from the 1 of BadInput, so a script can tell a wrong command line from bad input.
constexpr int UsageError = 2;

void PrintUsage(std::FILE* to) {
  std::fputs(
      "Usage: roomwalk-textures pack OUTDIR PICTURE.png...\n"
      "       roomwalk-textures unpack DATADIR OUTDIR\n"
      "pack: writes the 64x64 pictures, in the order given, as the texture pages of\n"
      "  OUTDIR/MYWALLS.DAT, with one palette for all of them in OUTDIR/GAMEPAL.DAT,\n"
      "  and removes the old OUTDIR/SHADES.DAT (roomwalk builds it again).\n"
      "unpack: writes the pages of DATADIR/MYWALLS.DAT as OUTDIR/page-01.png, ...\n"
      "  and the palette of DATADIR/GAMEPAL.DAT as OUTDIR/palette.png.\n"
      "\n"
      "Options:\n"
      "  -h, --help    show this text and exit\n"
      "  --version     show the version and exit\n"
      "  --            what follows are names, even when they start with -\n",
      to);
}

int UsageFailure(const std::string& what) {
  std::fprintf(stderr, "roomwalk-textures: %s (see roomwalk-textures --help)\n", what.c_str());
  return UsageError;
}

}  // namespace

// Stands outside the unnamed namespaces because the command files call it through commands.h.
int BadInput(const std::string& what) {
  std::fprintf(stderr, "roomwalk-textures: %s\n", what.c_str());
  return 1;
}

namespace {

int Run(int argc, char** argv) {
  const auto read = ReadCommandWords(argc, argv, "roomwalk-textures", PrintUsage, UsageFailure);
  if (const int* exitCode = std::get_if<int>(&read)) return *exitCode;
  const std::vector<std::string>& args = std::get<std::vector<std::string>>(read);
  if (args.empty()) return UsageFailure("a command is missing: pack or unpack");
  if (args[0] == "pack") {
    if (args.size() < 3) return UsageFailure("pack needs an output directory and at least one picture");
    return PackCommand(args[1], {args.begin() + 2, args.end()});
  }
  if (args[0] == "unpack") {
    if (args.size() != 3) return UsageFailure("unpack needs a data directory and an output directory");
    return UnpackCommand(args[1], args[2]);
  }
  return UsageFailure("unknown command '" + args[0] + "': pack or unpack");
}

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardOutput();
  return FinishStandardOutput("roomwalk-textures", Run(argc, argv));
}
