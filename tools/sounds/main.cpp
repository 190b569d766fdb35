// roomwalk-sounds: lists a data folder's sounds and replaces them with a
// person's own WAV files, turned into the clips the engine plays (16-bit,
// one channel, 44,100 Hz), or removes them to leave a sound silent.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "hosts/options/version_text.h"
#include "hosts/output/standard_output.h"
#include "platform/files.h"
#include "sound/sound_bank.h"
#include "sound/sound_format.h"
#include "sound/wav_file.h"

namespace {

constexpr int UsageError = 2;
constexpr int BadInputError = 1;
constexpr size_t MostWavBytes = 64u * 1024 * 1024;

void PrintUsage(std::FILE* to) {
  std::fputs(
      "Usage: roomwalk-sounds list DATADIR\n"
      "       roomwalk-sounds replace DATADIR NAME FILE.wav\n"
      "       roomwalk-sounds remove DATADIR NAME\n"
      "list: the sounds roomwalk plays from DATADIR, each with its length, or\n"
      "  why it is silent.\n"
      "replace: FILE.wav (PCM, 8 to 32 bits, any channels and rate, at most 10\n"
      "  seconds) becomes DATADIR/NAME.wav, as the 16-bit, one-channel, 44,100 Hz\n"
      "  clip that roomwalk plays.\n"
      "remove: removes DATADIR/NAME.wav; roomwalk leaves that sound silent.\n"
      "roomwalk-makedata --sounds DATADIR writes the made sounds again.\n"
      "NAME is one of:",
      to);
  // The names wrap within 80 columns, the lines after the first indented.
  size_t column = std::strlen("NAME is one of:");
  for (int i = 0; i < SoundCount; ++i) {
    const std::string title = SoundTitle(static_cast<SoundName>(i));
    if (column + 1 + title.size() > 80) {
      std::fputs("\n ", to);
      column = 1;
    }
    std::fprintf(to, " %s", title.c_str());
    column += 1 + title.size();
  }
  std::fputs(
      "\n\n"
      "Options:\n"
      "  -h, --help    show this text and exit\n"
      "  --version     show the version and exit\n"
      "  --            what follows are names, even when they start with -\n",
      to);
}

int UsageFailure(const std::string& what) {
  std::fprintf(stderr, "roomwalk-sounds: %s (see roomwalk-sounds --help)\n", what.c_str());
  return UsageError;
}

int BadInput(const std::string& what) {
  std::fprintf(stderr, "roomwalk-sounds: %s\n", what.c_str());
  return BadInputError;
}

std::string PathIn(const std::string& dir, const std::string& file) {
  return (std::filesystem::path(dir) / file).string();
}

bool NamedSound(const std::string& title, SoundName& name) {
  for (int i = 0; i < SoundCount; ++i)
    if (SoundTitle(static_cast<SoundName>(i)) == title) {
      name = static_cast<SoundName>(i);
      return true;
    }
  return false;
}

int List(const std::string& dir) {
  std::error_code failed;
  if (!std::filesystem::is_directory(dir, failed)) return BadInput(dir + ": no such folder");
  for (int i = 0; i < SoundCount; ++i) {
    const std::string path = PathIn(dir, SoundFileNames[i]);
    const std::string title = SoundTitle(static_cast<SoundName>(i));
    std::vector<int16_t> clip;
    std::string problem;
    if (!std::filesystem::exists(path, failed))
      std::printf("%-11s missing: silent\n", title.c_str());
    else if (!ReadEngineClip(path, clip, problem))
      std::printf("%-11s silent: %s\n", title.c_str(), problem.c_str());
    else
      std::printf("%-11s %.3f s\n", title.c_str(), static_cast<double>(clip.size()) / SampleRate);
  }
  return 0;
}

int Replace(const std::string& dir, const std::string& title, const std::string& source) {
  SoundName name;
  if (!NamedSound(title, name)) return UsageFailure("there is no sound named '" + title + "'");
  std::string bytes;
  std::string problem;
  if (!ReadRegularFile(source, MostWavBytes, bytes, problem)) return BadInput(source + ": " + problem);
  WavSound wav;
  if (!ReadWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wav, problem))
    return BadInput(source + ": " + problem);
  const size_t frames = wav.Samples.size() / static_cast<size_t>(wav.Channels);
  if (frames == 0) return BadInput(source + ": it holds no samples");
  if (frames > static_cast<size_t>(wav.Rate) * MaxClipSeconds)
    return BadInput(source + ": it is longer than the " + std::to_string(MaxClipSeconds) + " seconds a sound may last");
  const std::vector<int16_t> clip = EngineClip(wav);
  const std::vector<uint8_t> file = WavBytes(clip.data(), clip.size(), SampleRate, 1);
  const std::string target = PathIn(dir, SoundFileNames[static_cast<size_t>(name)]);
  if (!ReplaceFile(target, file.data(), file.size(), problem))
    return BadInput("cannot write " + target + ": " + problem);
  std::printf("wrote %s (%.3f s)\n", target.c_str(), static_cast<double>(clip.size()) / SampleRate);
  return 0;
}

int Remove(const std::string& dir, const std::string& title) {
  SoundName name;
  if (!NamedSound(title, name)) return UsageFailure("there is no sound named '" + title + "'");
  const std::string target = PathIn(dir, SoundFileNames[static_cast<size_t>(name)]);
  std::error_code failed;
  if (!std::filesystem::remove(target, failed)) {
    if (failed) return BadInput("cannot remove " + target + ": " + failed.message());
    return BadInput(target + ": no such file");
  }
  std::printf("removed %s\n", target.c_str());
  return 0;
}

int Run(int argc, char** argv) {
  const auto read = ReadCommandWords(argc, argv, "roomwalk-sounds", PrintUsage, UsageFailure);
  if (const int* exitCode = std::get_if<int>(&read)) return *exitCode;
  const std::vector<std::string>& args = std::get<std::vector<std::string>>(read);
  if (args.empty()) return UsageFailure("a command is missing: list, replace or remove");
  if (args[0] == "list") {
    if (args.size() != 2) return UsageFailure("list needs a data folder");
    return List(args[1]);
  }
  if (args[0] == "replace") {
    if (args.size() != 4) return UsageFailure("replace needs a data folder, a sound's name and a WAV file");
    return Replace(args[1], args[2], args[3]);
  }
  if (args[0] == "remove") {
    if (args.size() != 3) return UsageFailure("remove needs a data folder and a sound's name");
    return Remove(args[1], args[2]);
  }
  return UsageFailure("unknown command '" + args[0] + "': list, replace or remove");
}

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardOutput();
  return FinishStandardOutput("roomwalk-sounds", Run(argc, argv));
}
