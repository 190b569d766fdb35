#include "hosts/headless/headless_platform.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "hosts/start/named_run.h"
#include "hosts/start/stop_signals.h"
#include "platform/exit_codes.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/png/png_image.h"
#include "shell/engine.h"
#include "sound/sound_format.h"

namespace {

// A frame between passes (index 0 or more) has its index after the pass's number.
std::string PassFileName(const std::string& dir, int32_t pass, int index, const char* extension) {
  // Two ints of eleven characters and a three-letter extension make 34 bytes with the closing
  // zero, so 48 hold any name. Pass 7 gives frame-000007.png, and its index 2 gives
  // frame-000007-2.png.
  char name[48];
  if (index < 0)
    std::snprintf(name, sizeof name, "frame-%06d.%s", static_cast<int>(pass), extension);
  else
    std::snprintf(name, sizeof name, "frame-%06d-%d.%s", static_cast<int>(pass), index, extension);
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options, Script script)
    : options_(std::move(options)),
      input_(std::move(script)),
      clockStart_(std::chrono::steady_clock::now()) {}

bool HeadlessPlatform::OpenOutputs(std::string& error) {
  if (!outputs_.Open(options_.StatusFile, "", options_.Start.KeysAccelerate, error)) return false;
  std::string problem;
  if (!options_.AudioFile.empty() && !audio_.Open(options_.AudioFile, SampleRate, SoundChannels, problem)) {
    error = "cannot write the audio file " + options_.AudioFile + ": " + problem;
    return false;
  }
  const bool dumps = options_.DumpAll || options_.DumpLast || !options_.DumpPasses.empty();
  if (dumps && !MakeWritableFolder(options_.OutDir, problem)) {
    error = "cannot write in the folder " + options_.OutDir + ": " + problem;
    return false;
  }
  if (dumps) RemoveDeadRunsTemporaries(options_.OutDir);
  return true;
}

// 256 colours of three bytes, copied so that a PNG written later, even by Finish, does not need
// the caller's buffer.
void HeadlessPlatform::UploadPalette(const uint8_t* rgb6) { std::memcpy(palette_, rgb6, 768); }

int32_t HeadlessPlatform::ReadTicks() {
  // With 3 ticks per pass, pass 10 reads 30 however long it took to draw.
  if (!options_.RealTime) return static_cast<int32_t>(virtualTicks_);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - clockStart_;
  return TicksAfterSeconds(elapsed.count());
}

void HeadlessPlatform::PassStarting() {
  // The number goes up first, so the script's first pass is 1, and the clock already stands at one
  // step in it.
  ++pass_;
  virtualTicks_ += options_.TicksPerPass;
  input_.StartPass(pass_);
}

void HeadlessPlatform::PresentFrame(const Frame& frame, std::string_view statusLine) {
  outputs_.StatusLine(statusLine);
  if (outputs_.Failed()) return;  // the run ends with this pass
  const bool between = options_.FramesPerPass > 1;
  if (DumpWanted(pass_)) {
    std::string message = Dump(pass_, frame);
    if (message.empty() && between) message = Dump(pass_, frame, 0);
    if (!message.empty()) return outputs_.Fail(message);
  }
  if (options_.DumpLast) {
    lastFrame_.assign(frame.Pixels, frame.Pixels + frame.Height * frame.Stride);
    lastFrameShape_ = {lastFrame_.data(), frame.Width, frame.Height, frame.Stride};
    lastFramePass_ = pass_;
  }
}

void HeadlessPlatform::SetTextMode() {}

void HeadlessPlatform::PlayPassSound(const int16_t* samples, int frames) {
  std::string problem;
  if (audio_.IsOpen() && !outputs_.Failed() &&
      !audio_.Append(samples, static_cast<size_t>(frames) * SoundChannels, problem))
    outputs_.Fail("cannot write the audio file " + audio_.Path() + ": " + problem);
}

void HeadlessPlatform::Warn(std::string_view message) { std::cerr << "roomwalk: warning: " << message << "\n"; }

void HeadlessPlatform::DeliverKeyBytes(KeyByteSink& handler) {
  // The script's bytes go first, so those of the final pass still arrive ahead of the Esc.
  input_.DeliverKeyBytes(handler);
  if (pass_ == options_.Frames) handler.KeyByte(EscPress);
  if (StopRequested() && !stopDelivered_) {  // a signal ends the run as Esc does
    stopDelivered_ = true;
    handler.KeyByte(EscPress);
    handler.KeyByte(EscRelease);
  }
}

// The DOS mouse driver's answers to a reset: 0xFFFF for a mouse, 0 for none.
uint16_t HeadlessPlatform::MouseReset() { return options_.NoMouse ? 0 : 0xFFFF; }

void HeadlessPlatform::MouseReadMotion(int16_t& dx, int16_t& dy) { input_.ReadMotion(dx, dy); }

uint16_t HeadlessPlatform::MouseReadButtons() { return input_.Buttons(); }

bool HeadlessPlatform::DumpWanted(int32_t pass) const {
  return options_.DumpAll || options_.DumpPasses.count(pass) != 0;
}

void HeadlessPlatform::DrawFramesBetween(Engine& engine) {
  if (options_.FramesPerPass <= 1 || pass_ <= 1 || outputs_.Failed()) return;
  const Frame screen = engine.Screen();
  between_.resize(static_cast<size_t>(screen.Width) * static_cast<size_t>(screen.Height));
  const Frame out{between_.data(), screen.Width, screen.Height, screen.Width};
  const int32_t pass = pass_ - 1;
  for (int k = 1; k < options_.FramesPerPass; ++k) {
    engine.DrawBetween(static_cast<double>(k) / options_.FramesPerPass, out);
    if (!DumpWanted(pass)) continue;
    const std::string message = Dump(pass, out, k);
    if (!message.empty()) return outputs_.Fail(message);
  }
}

// "" when the frame was written, else the message that says why not.
std::string HeadlessPlatform::Dump(int32_t pass, const Frame& frame, int index) {
  std::string problem;
  const std::string raw = PassFileName(options_.OutDir, pass, index, "raw");
  if (!ReplaceFile(raw, frame.Pixels, static_cast<size_t>(frame.Height) * static_cast<size_t>(frame.Stride), problem))
    return "cannot write " + std::filesystem::path(raw).filename().string() + " in " +
           options_.OutDir + ": " + problem;
  const std::string png = PassFileName(options_.OutDir, pass, index, "png");
  if (options_.Png && !WriteFramePng(png, frame.Pixels, frame.Width, frame.Height, palette_, problem))
    return "cannot write " + std::filesystem::path(png).filename().string() + " in " +
           options_.OutDir + ": " + problem;
  return "";
}

std::string HeadlessPlatform::DumpLastPass() {
  // lastFrame_ is empty when no pass was presented. A pass that DumpWanted names was already
  // written by PresentFrame.
  if (!options_.DumpLast || lastFrame_.empty() || DumpWanted(lastFramePass_)) return "";
  std::string message = Dump(lastFramePass_, lastFrameShape_);
  if (message.empty() && options_.FramesPerPass > 1) message = Dump(lastFramePass_, lastFrameShape_, 0);
  return message;
}

// After the run, the end of the process's work: the last pass's dump and the
// audio and status files. An output that failed, the last pass's frames between or its
// dump, turns the code into the output error's.
int HeadlessPlatform::Finish(int code) {
  if (!outputs_.Failed()) {
    const std::string message = DumpLastPass();
    if (!message.empty()) outputs_.Fail(message);
  }
  std::string problem;
  if (!outputs_.Failed() && audio_.IsOpen() && !audio_.Finish(problem))
    outputs_.Fail("cannot write the audio file " + audio_.Path() + ": " + problem);
  outputs_.Finish(pass_);
  return outputs_.Failed() ? OutputErrorCode : code;
}

std::string PickLines(const Engine& engine, const std::vector<PixelPoint>& picks) {
  std::string lines;
  for (const PixelPoint& p : picks)
    lines += "pick " + std::to_string(p.X) + "," + std::to_string(p.Y) + ": " + PickText(engine.PickAt(p.X, p.Y)) +
             "\n";
  return lines;
}

namespace {

// A pixel beyond the screen is a usage error, found before the run.
bool PicksOnScreen(const std::vector<PixelPoint>& picks, const ViewGeometry& g, std::string& error) {
  for (const PixelPoint& p : picks) {
    if (p.X < g.Columns && p.Y < g.Rows) continue;
    error = "--pick " + std::to_string(p.X) + "," + std::to_string(p.Y) + " lies outside the " +
            std::to_string(g.Columns) + "x" + std::to_string(g.Rows) + " screen";
    return false;
  }
  return true;
}

// Written after the console's last line; a lost write is an output error.
int PrintPicks(const std::string& lines, int code) {
  if (lines.empty()) return code;
  errno = 0;
  if (std::fwrite(lines.data(), 1, lines.size(), stdout) == lines.size() && std::fflush(stdout) == 0) return code;
  std::cerr << "roomwalk: cannot write to standard output: " << std::strerror(errno != 0 ? errno : EIO) << "\n";
  return OutputErrorCode;
}

}  // namespace

int RunHeadless(const std::vector<std::string>& args) {
  HeadlessOptions options;
  std::string error;
  if (!ParseHeadlessOptions(args, options, error)) {
    std::cerr << "roomwalk: " << error << " (see roomwalk --help)\n";
    return UsageErrorCode;
  }
  RunStart run;
  if (int code = 0; !PrepareNamedRun(options.Start, run, code)) return code;
  const ViewGeometry geometry = ChosenGeometry(options.Screen);
  if (!PicksOnScreen(options.Picks, geometry, error)) {
    std::cerr << "roomwalk: " << error << " (see roomwalk --help)\n";
    return UsageErrorCode;
  }
  const int threads = options.Threads;
  const PixelPath path = run.Path;
  const std::vector<PixelPoint> picks = options.Picks;
  const StartOptions sound = options.Start;
  HeadlessPlatform platform(std::move(options), std::move(run.Input));
  if (!platform.OpenOutputs(error)) {
    std::cerr << "roomwalk: " << error << "\n";
    return OutputErrorCode;
  }
  CatchStopSignals();
  Engine engine(platform, run.level, run.DataFolder, geometry);
  if (run.ShadesCache) engine.KeepShadesApart(*run.ShadesCache);
  engine.UseThreads(threads);
  engine.KeepPicks(!picks.empty());
  engine.UseSound({sound.Sound, sound.Volume, false});
  engine.UsePixelPath(path);
  if (engine.StartUp()) {
    for (bool more = true; more;) {
      more = engine.RunPass();
      platform.DrawFramesBetween(engine);
    }
  }
  const RunOutcome outcome = engine.ShutDown();
  const int code = platform.Finish(outcome.ExitCode);
  // Only a run that drew a frame has one to tell of.
  return engine.FramesDrawn() > 0 ? PrintPicks(PickLines(engine, picks), code) : code;
}
