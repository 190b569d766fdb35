#include "shell/engine.h"

#include <algorithm>
#include <cstring>

#include "platform/console.h"
#include "platform/controls.h"
#include "platform/exit_chain.h"
#include "platform/exit_codes.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "shell/exit_report.h"
#include "shell/map_view.h"
#include "shell/status_line.h"
#include "shell/text.h"
#include "shell/version.h"
#include "world/world_step.h"

namespace {

constexpr const char* Banner = "roomwalk " ROOMWALK_VERSION_TEXT " - a walk through convex rooms and portals";
constexpr const char* CreditLine1 = "roomwalk " ROOMWALK_VERSION_TEXT ": convex rooms joined by portals";
constexpr const char* CreditLine2 = "Arrows walk, PgUp/PgDn look, End levels, Esc quits";

}  // namespace

EngineState::EngineState(Platform& host, const Level& level, const std::string& dataFolder,
                         const ViewGeometry& geometry)
    : machine(host, dataFolder, geometry.Columns, geometry.Rows),
      world(level),
      viewer(StartViewer(level)),
      renderer(geometry),
      passStart(KeepPassStart(world, viewer)),
      betweenRenderer(geometry) {}

Engine::Engine(Platform& host, const Level& level, std::string dataFolder, const ViewGeometry& geometry)
    : EngineState(host, level, dataFolder, geometry),
      host_(&host),
      level_(level),
      dataFolder_(std::move(dataFolder)),
      geometry_(geometry) {
  UseThreads(0);
}

void Engine::UseThreads(int threads) {
  threadsChosen_ = threads;
  bands_.SetThreads(threads > 0 ? threads : DefaultRenderThreads(geometry_.Detail));
}

void Engine::KeepPicks(bool on) {
  picksKept_ = on;
  if (!on) picks_ = PickMap();
}

bool Engine::StartUp() {
  static_cast<EngineState&>(*this) = EngineState(*host_, level_, dataFolder_, geometry_);
  if (picksKept_) picks_.Reset(geometry_.Columns, geometry_.Rows);
  Machine& m = machine;
  m.ShadesCache = shadesCache_;
  counters.StartMem = FreeMemory(m);
  ConsoleWriteLine(m, Banner);
  ConsoleWrite(m, " Memory : ");
  ConsoleWriteInt(m, FreeMemory(m));
  ConsoleLineEnd(m);
  if (!RunHasEnded(m)) LoadAssets(m, assets, world, level_);
  if (RunHasEnded(m)) return false;
  StartSound();
  InitInput(m);
  InitVideo(m, assets.Palette);
  DrawCreditLines();
  status.SpinnerIndex = 0;
  counters.GameMem = FreeMemory(m);
  TakeHeading(viewer, m.Video.Trig);
  counters.StartTicks = ReadTicks(m);
  counters.FrameCount = 0;
  status.StatusTicks = ReadTicks(m);
  StartMovers(world);
  passStart = KeepPassStart(world, viewer);
  Looping = true;
  return true;
}

void Engine::UseSound(const SoundSettings& settings) {
  soundChosen_ = settings;
  soundChosen_.Volume = std::clamp(settings.Volume, 0, 100);
  sound.Enabled = settings.Enabled;
  sound.Volume = soundChosen_.Volume;
  sound.Muted = settings.Muted;
}

void Engine::SetVolume(int volume) {
  soundChosen_.Volume = std::clamp(volume, 0, 100);
  sound.Volume = soundChosen_.Volume;
}

void Engine::SetMuted(bool muted) {
  soundChosen_.Muted = muted;
  sound.Muted = muted;
}

// The clips are read quietly: the console is the classic program's, and a
// clip that cannot be read is a warning for the host to show.
void Engine::StartSound() {
  UseSound(soundChosen_);
  if (!sound.Enabled) return;
  sound.Bank = LoadSoundBank(dataFolder_);
  for (const std::string& problem : sound.Bank.Problems)
    host_->Warn("cannot play the sound " + problem + "; it stays silent");
}

void Engine::DrawCreditLines() {
  const ViewGeometry& g = renderer.Geometry;
  DrawText(Screen(), g.TextColumn, g.CreditRow1, CreditLine1, g.Detail);
  DrawText(Screen(), g.TextColumn, g.CreditRow2, CreditLine2, g.Detail);
}

void Engine::Reshape(const ViewGeometry& geometry) {
  geometry_ = geometry;
  renderer = Renderer(geometry);
  betweenRenderer = Renderer(geometry);
  machine.Video.Resize(geometry.Columns, geometry.Rows);
  levelMap.KeptView.clear();  // the screen was cleared
  if (picksKept_) picks_.Reset(geometry.Columns, geometry.Rows);
  UseThreads(threadsChosen_);
  DrawCreditLines();
}

bool Engine::RunPass() {
  if (!Looping) return false;
  Machine& m = machine;
  m.Host->PassStarting();
  const PassControls controls{m.Controls, m.Keyboard.KeyDown[ScanEnd] != 0};
  passStart = KeepPassStart(world, viewer);
  StepWorld(world, viewer, controls, m.Video.Trig, events, heard);
  MixPass(sound, world, viewer, events);
  DrawPassPicture(*this, bands_, picksKept_ ? &picks_ : nullptr);
  ++counters.FrameCount;
  DrawStatusLine(*this);
  m.Host->PresentFrame(Screen(), status.StatusLine.View());
  m.Host->PlayPassSound(sound.Mix.data(), SamplesPerPass);
  if (Ended()) return Looping = false;  // an output that cannot be written
  status.StatusTicks = ReadTicks(m);
  status.SpinnerIndex = static_cast<uint8_t>((status.SpinnerIndex + 1) % 4);
  DeliverKeyBytes(m);
  if (Ended()) return Looping = false;  // the emergency exit
  ReadControls(m);
  TakeMapKeys(levelMap, m.Keyboard);
  TakeSoundKeys(sound, m.Keyboard);
  Looping = !m.Keyboard.QuitRequested && !Ended();
  return Looping;
}

void Engine::DrawBetween(double t, const Frame& out) {
  const Frame screen = Screen();
  for (int y = 0; y < screen.Height; ++y) std::memcpy(out.Row(y), screen.Row(y), static_cast<size_t>(screen.Width));
  if (!Looping) return;  // before the start or after the end the assets may be gone
  t = std::clamp(t, 0.0, 1.0);
  betweenWorld = world;
  EdgesBetween(betweenWorld, world, passStart, t);
  betweenViewer = ViewerBetween(world, passStart.viewer, viewer, t);
  RenderFrame(betweenRenderer, betweenWorld, betweenViewer, assets, out);
}

bool Engine::Ended() {
  if (machine.Host->OutputFailed()) Halt(machine, OutputErrorCode);
  return RunHasEnded(machine);
}

RunOutcome Engine::ShutDown() {
  Looping = false;
  if (!RunHasEnded(machine)) {
    SetTextMode(machine);
    FreeAssets(machine, assets);
    ExitReport(*this);
    Halt(machine, NormalExitCode);
  }
  return {RunExitCode(machine), ConsoleText()};
}

RunOutcome Engine::RunProgram() {
  if (StartUp()) {
    while (RunPass()) {
    }
  }
  return ShutDown();
}
