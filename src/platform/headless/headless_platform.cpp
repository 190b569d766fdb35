/*
 * Runs the program without a window: input comes from a script, time from a counter or the steady
 * clock, and output goes to a status file and frame dumps. PassStarting moves the pass number on,
 * and the script look-ups, dump choice and file names of that pass all depend on it. RunHeadless
 * prepares files, script and outputs before RunProgram, and Finish completes the output
 * afterwards. An output failure during the run sets failed_ and halts, which keeps Finish from
 * trying another dump.
 */
#include "platform/headless/headless_platform.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/catalogue/run_files.h"
#include "platform/data_folder.h"
#include "platform/exit_chain.h"
#include "platform/exit_codes.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/png/png_image.h"
#include "platform/stop_signals.h"
#include "platform/video.h"
#include "shell/level_choice.h"
#include "shell/main_loop.h"
#include "shell/status_line.h"

namespace {

constexpr uint8_t EscPress = 0x01;
constexpr uint8_t EscRelease = 0x81;

std::string PassFileName(const std::string& dir, int32_t pass, const char* extension) {
  char name[32];
  // Six digits with leading zeros make the names sort in pass order: pass 12 gives
  // frame-000012.raw.
  std::snprintf(name, sizeof name, "frame-%06d.%s", static_cast<int>(pass), extension);
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options, Script script)
    : options_(std::move(options)),
      script_(std::move(script)),
      clockStart_(std::chrono::steady_clock::now()) {}

bool HeadlessPlatform::OpenOutputs(std::string& error) {
  std::string problem;
  if (!options_.StatusFile.empty() && !status_.Open(options_.StatusFile, problem)) {
    error = "cannot write the status file " + options_.StatusFile + ": " + problem;
    return false;
  }
  // The folder is made and probed only when a dump was asked for, so a run without dumps leaves
  // OutDir untouched.
  const bool dumps = options_.DumpAll || options_.DumpLast || !options_.DumpPasses.empty();
  if (dumps && !MakeWritableFolder(options_.OutDir, problem)) {
    error = "cannot write in the folder " + options_.OutDir + ": " + problem;
    return false;
  }
  return true;
}

void HeadlessPlatform::OutputFailed(const std::string& message) {
  std::cerr << "roomwalk: " << message << "\n";
  // Finish reads this flag: the failure has been reported, so no last dump is tried.
  failed_ = true;
  Halt(OutputErrorCode);
}

// Copied because a PNG dump needs the colours later, when the frame is written.
void HeadlessPlatform::UploadPalette(const uint8_t* rgb6) { std::memcpy(palette_, rgb6, 768); }

int32_t HeadlessPlatform::ReadTicks() {
  // Virtual time moves only in PassStarting, so reads within one pass agree and the result does
  // not depend on the computer's speed. With 4 ticks per pass, the next pass reads 4 more.
  if (!options_.RealTime) return static_cast<int32_t>(virtualTicks_);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - clockStart_;
  return TicksAfterSeconds(elapsed.count());
}

void HeadlessPlatform::PassStarting() {
  ++pass_;
  virtualTicks_ += options_.TicksPerPass;
  // Only a pass with a mouse event changes the buttons; otherwise they stay as they were, unlike
  // motion, which counts for its own pass alone.
  if (const ScriptPass* events = ThisPass(); events && events->MouseButtons)
    buttons_ = *events->MouseButtons;
}

void HeadlessPlatform::PresentFrame() {
  std::string problem;
  if (status_.IsOpen() && !status_.WriteLine(StatusLineText(), problem))
    return OutputFailed("cannot write the status file " + status_.Path() + ": " + problem);
  if (DumpWanted(pass_)) {
    const std::string message = Dump(pass_, FrameBuffer);
    if (!message.empty()) return OutputFailed(message);
  }
  // Which pass will be the last is not known ahead, so each presented frame is copied over the one
  // before.
  if (options_.DumpLast) {
    lastFrame_.assign(FrameBuffer, FrameBuffer + FrameBufferSize);
    lastFramePass_ = pass_;
  }
}

void HeadlessPlatform::SetTextMode() {}

const ScriptPass* HeadlessPlatform::ThisPass() const {
  const auto it = script_.Passes.find(pass_);
  return it == script_.Passes.end() ? nullptr : &it->second;
}

void HeadlessPlatform::DeliverKeyBytes() {
  if (const ScriptPass* events = ThisPass())
    for (uint8_t byte : events->KeyBytes) KeyboardHandler(byte);
  // Esc goes down when the pass number reaches Frames, after that pass's scripted bytes, to ask
  // the program to quit.
  if (pass_ == options_.Frames) KeyboardHandler(EscPress);
  // stopDelivered_ keeps later passes from sending the pair again while the request stands.
  if (StopRequested() && !stopDelivered_) {  // a signal ends the run as Esc does
    stopDelivered_ = true;
    KeyboardHandler(EscPress);
    KeyboardHandler(EscRelease);
  }
}

uint16_t HeadlessPlatform::MouseReset() { return options_.NoMouse ? 0 : 0xFFFF; }

void HeadlessPlatform::MouseReadMotion(int16_t& dx, int16_t& dy) {
  const ScriptPass* events = ThisPass();
  // A pass without script events reports no motion, so an earlier movement is not repeated.
  dx = events ? events->MouseDX : 0;
  dy = events ? events->MouseDY : 0;
}

uint16_t HeadlessPlatform::MouseReadButtons() { return buttons_; }

bool HeadlessPlatform::DumpWanted(int32_t pass) const {
  return options_.DumpAll || options_.DumpPasses.count(pass) != 0;
}

// "" when the frame was written, else the message that says why not.
std::string HeadlessPlatform::Dump(int32_t pass, const uint8_t* frame) {
  std::string problem;
  const std::string raw = PassFileName(options_.OutDir, pass, "raw");
  // The raw image is written first, so it stays in place when the PNG then fails.
  if (!ReplaceFile(raw, frame, FrameBufferSize, problem))
    return "cannot write " + std::filesystem::path(raw).filename().string() + " in " +
           options_.OutDir + ": " + problem;
  const std::string png = PassFileName(options_.OutDir, pass, "png");
  if (options_.Png && !WriteFramePng(png, frame, ScreenWidth, ScreenHeight, palette_, problem))
    return "cannot write " + std::filesystem::path(png).filename().string() + " in " +
           options_.OutDir + ": " + problem;
  return "";
}

std::string HeadlessPlatform::DumpLastPass() {
  // Nothing is written when no frame was presented, or when the last pass was already dumped as it
  // was shown.
  if (options_.DumpLast && !lastFrame_.empty() && !DumpWanted(lastFramePass_))
    return Dump(lastFramePass_, lastFrame_.data());
  return "";
}

// After the run, the end of the process's work: the last pass's dump and the
// status file. A dump that cannot be written turns the code into the output
// error's.
int HeadlessPlatform::Finish(int code) {
  if (!failed_) {
    const std::string message = DumpLastPass();
    if (!message.empty()) {
      std::cerr << "roomwalk: " << message << "\n";
      code = OutputErrorCode;
    }
  }
  status_.Close();
  return code;
}

int RunHeadless(const std::vector<std::string>& args) {
  HeadlessOptions options;
  std::string error;
  if (!ParseHeadlessOptions(args, options, error)) {
    std::cerr << "roomwalk: " << error << " (see roomwalk --help)\n";
    return 2;
  }
  const RunFiles asked{options.LevelFile, options.Textures, options.DataDir};
  std::string levelFile, dataFolder;
  // Zero means the files were found; another code ends the process before anything is opened.
  if (const int code = FindNamedFiles(asked, levelFile, dataFolder)) return code;
  if (!dataFolder.empty() && !UseDataFolder(dataFolder, error)) {
    std::cerr << "roomwalk: " << error << "\n";
    return 2;
  }
  Script script;
  if (!options.ScriptFile.empty()) {
    std::optional<Script> loaded = LoadScript(options.ScriptFile, error);
    if (!loaded) {
      std::cerr << "roomwalk: " << error << "\n";
      return 2;
    }
    script = std::move(*loaded);
  }
  if (!levelFile.empty() && !ChooseLevelFile(levelFile)) return 1;
  // Comes after ChooseLevelFile, because the texture set is looked up from the level in play.
  if (const std::optional<std::string> set = LevelTextureSet(LevelInPlay(), asked, levelFile)) SetDataFolder(*set);
  // Options and script are moved into the platform, so neither may be read here from now on.
  HeadlessPlatform platform(std::move(options), std::move(script));
  // Outputs are opened before the run, so an unwritable path is reported without playing a single
  // pass.
  if (!platform.OpenOutputs(error)) {
    std::cerr << "roomwalk: " << error << "\n";
    return OutputErrorCode;
  }
  CatchStopSignals();
  UsePlatform(&platform);
  const RunOutcome outcome = RunProgram();
  const int code = platform.Finish(outcome.ExitCode);
  // The platform is a local object, so it is withdrawn before it is destroyed on return.
  UsePlatform(nullptr);
  return code;
}
