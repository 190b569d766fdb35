#include "shell/engine.h"

#include <algorithm>
#include <cstring>

#include "render/render_pool.h"
#include "shell/engine_state.h"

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
      BetweenRenderer(geometry) {}

Engine::Engine(Platform& host, const Level& level, std::string dataFolder, const ViewGeometry& geometry)
    : host_(&host),
      level_(level),
      dataFolder_(std::move(dataFolder)),
      geometry_(geometry),
      state_(std::make_unique<EngineState>(host, level_, dataFolder_, geometry_)),
      pool_(std::make_unique<RenderPool>()) {
  UseThreads(0);
}

Engine::~Engine() = default;

EngineState& StateOf(Engine& engine) { return *engine.state_; }

void Engine::UseThreads(int threads) {
  threadsChosen_ = threads;
  pool_->SetThreads(threads > 0 ? threads : DefaultRenderThreads(geometry_.Detail));
}

int Engine::RenderThreads() const { return pool_->Threads(); }

void Engine::KeepPicks(bool on) {
  picksKept_ = on;
  if (!on) picks_ = PickMap();
}

int32_t Engine::FramesDrawn() const { return state_->Counters.FrameCount; }

void Engine::UsePixelPath(PixelPath path) {
  pixelPath_ = path;
  ApplyPixelPath();
}

// Every renderer the engine makes draws with the chosen loops.
void Engine::ApplyPixelPath() {
  state_->renderer.Path = pixelPath_;
  state_->BetweenRenderer.Path = pixelPath_;
}

std::string_view Engine::StatusLine() const { return state_->Status.StatusLine.View(); }

bool Engine::QuitRequested() const { return state_->machine.Keyboard.QuitRequested != 0; }

void Engine::SetKeysAccelerate(bool on) { state_->machine.Controls.KeysAccelerate = on; }

Frame Engine::Screen() { return state_->machine.Video.Screen(); }

const std::string& Engine::ConsoleText() const { return state_->machine.Console.Transcript; }

bool Engine::StartUp() {
  inPlay_ = false;
  *state_ = EngineState(*host_, level_, dataFolder_, geometry_);
  ApplyPixelPath();
  if (picksKept_) picks_.Reset(geometry_.Columns, geometry_.Rows);
  EngineState& e = *state_;
  Machine& m = e.machine;
  RunCounters& counters = e.Counters;
  StatusLineState& status = e.Status;
  m.ShadesCache = shadesCache_;
  counters.StartMem = FreeMemory(m);
  ConsoleWriteLine(m, Banner);
  ConsoleWrite(m, " Memory : ");
  ConsoleWriteInt(m, FreeMemory(m));
  ConsoleLineEnd(m);
  if (!RunHasEnded(m)) LoadAssets(m, e.assets, e.world, level_);
  if (RunHasEnded(m)) return false;
  StartSound();
  InitInput(m);
  InitVideo(m, e.assets.Palette);
  DrawCreditLines();
  status.SpinnerIndex = 0;
  counters.GameMem = FreeMemory(m);
  TakeHeading(e.viewer, m.Video.Trig);
  counters.StartTicks = ReadTicks(m);
  counters.FrameCount = 0;
  status.StatusTicks = ReadTicks(m);
  StartMovers(e.world);
  e.passStart = KeepPassStart(e.world, e.viewer);
  e.Looping = true;
  inPlay_ = true;
  return true;
}

void Engine::UseSound(const SoundSettings& settings) {
  soundChosen_ = settings;
  soundChosen_.Volume = std::clamp(settings.Volume, 0, 100);
  SoundState& sound = state_->Sound;
  sound.Enabled = settings.Enabled;
  sound.Volume = soundChosen_.Volume;
  sound.Muted = settings.Muted;
}

void Engine::SetVolume(int volume) {
  soundChosen_.Volume = std::clamp(volume, 0, 100);
  state_->Sound.Volume = soundChosen_.Volume;
}

void Engine::SetMuted(bool muted) {
  soundChosen_.Muted = muted;
  state_->Sound.Muted = muted;
}

bool Engine::Muted() const { return state_->Sound.Muted; }

// The clips are read quietly: the console is the classic program's, and a
// clip that cannot be read is a warning for the host to show.
void Engine::StartSound() {
  UseSound(soundChosen_);
  ReloadSounds();
}

void Engine::ReloadSounds() {
  SoundState& sound = state_->Sound;
  if (!sound.Enabled) return;
  sound.Bank = LoadSoundBank(dataFolder_);
  for (const std::string& problem : sound.Bank.Problems)
    host_->Warn("cannot play the sound " + problem + "; it stays silent");
}

void Engine::DrawCreditLines() {
  const ViewGeometry& g = geometry_;
  DrawText(Screen(), g.TextColumn, g.CreditRow1, CreditLine1, g.Detail);
  DrawText(Screen(), g.TextColumn, g.CreditRow2, CreditLine2, g.Detail);
}

void Engine::Reshape(const ViewGeometry& geometry) {
  geometry_ = geometry;
  EngineState& e = *state_;
  e.renderer = Renderer(geometry);
  e.BetweenRenderer = Renderer(geometry);
  ApplyPixelPath();
  if (picksKept_) picks_.Reset(geometry.Columns, geometry.Rows);
  e.machine.Video.Resize(geometry.Columns, geometry.Rows);
  UseThreads(threadsChosen_);
  DrawCreditLines();
}

bool Engine::RunPass() {
  EngineState& e = *state_;
  if (!e.Looping) return false;
  Machine& m = e.machine;
  m.Host->PassStarting();
  const PassControls controls{m.Controls, m.Keyboard.KeyDown[ScanEnd] != 0};
  e.passStart = KeepPassStart(e.world, e.viewer);
  StepWorld(e.world, e.viewer, controls, m.Video.Trig, e.Events, e.Heard);
  MixPass(e.Sound, e.world, e.viewer, e.Events);
  DrawView(e.LevelMap, e.renderer, *pool_, e.world, e.viewer, e.assets, Screen(), picksKept_ ? &picks_ : nullptr);
  ++e.Counters.FrameCount;
  DrawStatusLine(e.Status, e.viewer, e.renderer, ReadTicks(m), Screen());
  m.Host->PresentFrame(ShownPicture(e.LevelMap, e.world, e.viewer, e.assets, geometry_, Screen()),
                       e.Status.StatusLine.View());
  m.Host->PlayPassSound(e.Sound.Mix.data(), SamplesPerPass);
  if (Ended()) return e.Looping = false;  // an output that cannot be written
  e.Status.StatusTicks = ReadTicks(m);
  e.Status.SpinnerIndex = static_cast<uint8_t>((e.Status.SpinnerIndex + 1) % 4);
  DeliverKeyBytes(m);
  if (Ended()) return e.Looping = false;  // the emergency exit
  ReadControls(m);
  TakeMapKeys(e.LevelMap, m.Keyboard);
  TakeSoundKeys(e.Sound, m.Keyboard);
  e.Looping = !m.Keyboard.QuitRequested && !Ended();
  return e.Looping;
}

void Engine::DrawBetween(double t, const Frame& out) {
  const Frame screen = Screen();
  EngineState& e = *state_;
  if (!inPlay_) {  // before the start or after the end the assets may be gone
    for (int y = 0; y < screen.Height; ++y) std::memcpy(out.Row(y), screen.Row(y), static_cast<size_t>(screen.Width));
    return;
  }
  t = std::clamp(t, 0.0, 1.0);
  e.BetweenWorld = e.world;
  EdgesBetween(e.BetweenWorld, e.world, e.passStart, t);
  e.BetweenViewer = ViewerBetween(e.world, e.passStart.viewer, e.viewer, t);
  DrawShownPicture(e.LevelMap, e.BetweenWorld, e.BetweenViewer, e.assets, geometry_, screen, out);
  if (!e.LevelMap.Shown) RenderFrame(e.BetweenRenderer, e.BetweenWorld, e.BetweenViewer, e.assets, out);
}

bool Engine::Ended() {
  Machine& m = state_->machine;
  if (m.Host->OutputFailed()) Halt(m, OutputErrorCode);
  return RunHasEnded(m);
}

RunOutcome Engine::ShutDown() {
  EngineState& e = *state_;
  e.Looping = false;
  inPlay_ = false;
  if (!RunHasEnded(e.machine)) {
    SetTextMode(e.machine);
    FreeAssets(e.machine, e.assets);
    ExitReport(e.machine, e.Counters);
    Halt(e.machine, NormalExitCode);
  }
  return {RunExitCode(e.machine), ConsoleText()};
}

RunOutcome Engine::RunProgram() {
  if (StartUp()) {
    while (RunPass()) {
    }
  }
  return ShutDown();
}
