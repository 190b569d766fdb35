#include "platform/headless/headless_platform.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/keyboard.h"
#include "platform/png/png_image.h"
#include "platform/video.h"
#include "shell/main_loop.h"
#include "shell/status_line.h"

namespace {

constexpr uint8_t EscPress = 0x01;
constexpr double TicksPerSecond = 18.2;

std::string PassFileName(const std::string& dir, int32_t pass, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06d.%s", static_cast<int>(pass), extension);
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options, Script script)
    : options_(std::move(options)),
      script_(std::move(script)),
      clockStart_(std::chrono::steady_clock::now()) {}

bool HeadlessPlatform::OpenStatusFile() {
  if (options_.StatusFile.empty()) return true;
  statusOut_ = std::fopen(options_.StatusFile.c_str(), "wb");
  return statusOut_ != nullptr;
}

void HeadlessPlatform::UploadPalette(const uint8_t* rgb6) { std::memcpy(palette_, rgb6, 768); }

int32_t HeadlessPlatform::ReadTicks() {
  if (!options_.RealTime) return static_cast<int32_t>(virtualTicks_);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - clockStart_;
  return static_cast<int32_t>(std::floor(elapsed.count() * TicksPerSecond));
}

void HeadlessPlatform::PassStarting() {
  ++pass_;
  virtualTicks_ += options_.TicksPerPass;
  if (const ScriptPass* events = ThisPass(); events && events->MouseButtons)
    buttons_ = *events->MouseButtons;
}

void HeadlessPlatform::PresentFrame() {
  if (statusOut_ != nullptr) std::fprintf(statusOut_, "%s\n", StatusLineText().c_str());
  if (DumpWanted(pass_)) Dump(pass_, FrameBuffer);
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
  if (pass_ == options_.Frames) KeyboardHandler(EscPress);
}

uint16_t HeadlessPlatform::MouseReset() { return options_.NoMouse ? 0 : 0xFFFF; }

void HeadlessPlatform::MouseReadMotion(int16_t& dx, int16_t& dy) {
  const ScriptPass* events = ThisPass();
  dx = events ? events->MouseDX : 0;
  dy = events ? events->MouseDY : 0;
}

uint16_t HeadlessPlatform::MouseReadButtons() { return buttons_; }

bool HeadlessPlatform::DumpWanted(int32_t pass) const {
  return options_.DumpAll || options_.DumpPasses.count(pass) != 0;
}

void HeadlessPlatform::Dump(int32_t pass, const uint8_t* frame) {
  std::error_code ignored;
  std::filesystem::create_directories(options_.OutDir, ignored);
  std::ofstream raw(PassFileName(options_.OutDir, pass, "raw"), std::ios::binary);
  raw.write(reinterpret_cast<const char*>(frame), FrameBufferSize);
  if (!raw) std::cerr << "roomwalk: cannot write a frame dump in " << options_.OutDir << "\n";
  if (options_.Png)
    WriteFramePng(PassFileName(options_.OutDir, pass, "png"), frame, ScreenWidth, ScreenHeight,
                  palette_);
}

void HeadlessPlatform::DumpLastPass() {
  if (options_.DumpLast && !lastFrame_.empty() && !DumpWanted(lastFramePass_))
    Dump(lastFramePass_, lastFrame_.data());
}

void HeadlessPlatform::EndProcess(int code) {
  DumpLastPass();
  if (statusOut_ != nullptr) std::fclose(statusOut_);
  std::fflush(stdout);
  std::exit(code);
}

int RunHeadless(const std::vector<std::string>& args) {
  HeadlessOptions options;
  std::string error;
  if (!ParseHeadlessOptions(args, options, error)) {
    std::cerr << "roomwalk: " << error << " (see roomwalk --help)\n";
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
  const std::string statusFile = options.StatusFile;
  static HeadlessPlatform platform(std::move(options), std::move(script));
  if (!platform.OpenStatusFile()) {
    std::cerr << "roomwalk: cannot write the status file " << statusFile << "\n";
    return 2;
  }
  UsePlatform(&platform);
  ResetEngine();
  RunProgram();
}
