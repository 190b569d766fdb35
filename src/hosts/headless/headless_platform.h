// The run without a window: the frame is plain memory, input comes from a
// script and the clock is virtual unless real time is asked for.
#pragma once
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "hosts/headless/audio_file.h"
#include "hosts/output/run_outputs.h"
#include "hosts/script/scripted_input.h"
#include "hosts/start/run_start.h"
#include "hosts/start/screen_choice.h"
#include "platform/platform.h"

class Engine;

struct PixelPoint {
  int X;
  int Y;
};

// More frames per pass than this would tell no more of the motion.
constexpr int MaxFramesPerPass = 1000;

struct HeadlessOptions {
  StartOptions Start;            // --data, --level and --script
  ScreenChoice Screen;           // --detail, --aspect, --render
  int Threads = 0;               // --threads; 0: as many as pay at the detail
  int32_t Frames = 1000;         // an Esc press arrives just before ReadControls of this pass
  uint32_t TicksPerPass = 1;
  bool RealTime = false;
  bool NoMouse = false;
  bool DumpAll = false;
  bool DumpLast = false;
  std::set<int32_t> DumpPasses;
  int FramesPerPass = 1;         // frames drawn per pass, evenly spaced towards the next pass
  bool Png = false;
  std::string OutDir = ".";
  std::string StatusFile;
  std::vector<PixelPoint> Picks;  // --pick X,Y: pixels whose surface is printed after the run
  std::string AudioFile;         // --audio: the run's sound as a WAV file
};

// Parses the options that follow --headless; false (with a message) on a usage error.
bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& options,
                          std::string& error);

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform(HeadlessOptions options, Script script);

  // Creates the --status file and the dump folder before the run starts;
  // false, with the message, when either cannot be written.
  bool OpenOutputs(std::string& error);

  void SetGraphicsMode() override {}
  void UploadPalette(const uint8_t* rgb6) override;
  void PresentFrame(const Frame& frame, std::string_view statusLine) override;
  void SetTextMode() override;
  int32_t ReadTicks() override;
  void PassStarting() override;
  void PlayPassSound(const int16_t* samples, int frames) override;
  void Warn(std::string_view message) override;
  void TakeOverKeyboard() override {}
  void RestoreKeyboard() override {}
  void DeliverKeyBytes(KeyByteSink& handler) override;
  uint16_t MouseReset() override;
  void MouseReadMotion(int16_t& dx, int16_t& dy) override;
  uint16_t MouseReadButtons() override;
  bool KeysAccelerate() const override { return options_.Start.KeysAccelerate; }
  bool OutputFailed() const override { return outputs_.Failed(); }

  int32_t Pass() const { return pass_; }

  // After a pass, with --frames-per-pass, the frames that lie between the
  // pass before it and this one: the engine then holds both ends of their
  // way. Dumped as the earlier pass's; a failure ends the run at the next pass.
  void DrawFramesBetween(Engine& engine);

  // After the run: the last pass's dump, if asked for, and the status file
  // closed. Returns the exit code, the output error's if the dump fails.
  int Finish(int code);

 private:
  bool DumpWanted(int32_t pass) const;
  std::string Dump(int32_t pass, const Frame& frame, int index = -1);
  std::string DumpLastPass();

  HeadlessOptions options_;
  ScriptedInput input_;
  int32_t pass_ = 0;
  uint32_t virtualTicks_ = 0;
  std::chrono::steady_clock::time_point clockStart_;
  uint8_t palette_[768] = {};
  std::vector<uint8_t> lastFrame_;
  Frame lastFrameShape_;
  int32_t lastFramePass_ = 0;
  std::vector<uint8_t> between_;
  RunOutputs outputs_;
  ::AudioFile audio_;
  bool stopDelivered_ = false;
};

// The pick lines printed after a run: "pick X,Y: " and what the last
// frame showed there (PickText).
std::string PickLines(const Engine& engine, const std::vector<PixelPoint>& picks);

// Runs the whole program headless and returns its exit code (2 for a usage
// or script error, before the run).
int RunHeadless(const std::vector<std::string>& args);
