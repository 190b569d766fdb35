// The engine as a host drives it: start a run, step it one pass at a time,
// finish it. The loop belongs to the host (a paced window, the headless run,
// a browser's animation frames); nothing in the engine ends the process,
// every end of a run comes back here as a result for main to return.
//
// All of a run's state is the engine's: its subsystems below, assigned fresh
// at every start, so that runs can follow one another, and engines run side
// by side, in one process.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "assets/assets.h"
#include "platform/machine.h"
#include "render/level_map.h"
#include "render/band_threads.h"
#include "render/render.h"
#include "shell/short_string.h"
#include "sound/mixer.h"
#include "world/between_passes.h"
#include "world/world.h"
#include "world/level.h"
#include "world/pass_events.h"
#include "world/viewer.h"

struct RunOutcome {
  int ExitCode = 0;         // as platform/exit_codes.h lists them; 203 for a heap too small
  std::string ConsoleText;  // all that the run wrote to the console, already shown
};

// The main loop's counters and readings.
struct RunCounters {
  int32_t FrameCount = 0;
  int32_t StartMem = 0;
  int32_t GameMem = 0;
  int32_t StartTicks = 0;
};

// The status line under the view, redrawn every pass.
struct StatusLineState {
  uint8_t SpinnerIndex = 0;
  int32_t StatusTicks = 0;
  ShortString StatusLine;  // the line last drawn
};

// How the host wants the run to sound.
struct SoundSettings {
  bool Enabled = true;  // false: no sound files are read and every pass is silent
  int Volume = 100;     // per cent, 0 to 100
  bool Muted = false;   // as the mute key leaves it
};

struct EngineState {
  EngineState(Platform& host, const Level& level, const std::string& dataFolder, const ViewGeometry& geometry);

  Machine machine;
  World world;
  Viewer viewer;
  Assets assets;
  Renderer renderer;
  RunCounters counters;
  StatusLineState status;
  LevelMapState levelMap;
  PassStart passStart;        // the viewer and the movers' floors before the last pass's world step
  Renderer betweenRenderer;   // the frames between passes, so that the pass's own renderer keeps its state
  World betweenWorld;         // the world of the last frame drawn between passes
  Viewer betweenViewer;       // the viewer of that frame
  PassEvents events;          // what the last pass's world step did that can be heard
  EventMemory heard;          // the footsteps' stride, the wall last pressed on, the movers that ran
  SoundState sound;           // the voices and the last pass's mix
  bool Looping = false;  // between a StartUp that succeeded and the pass after which the loop ends
};

class Engine : public EngineState {
 public:
  // The level is copied: it is what every start puts back in play. The
  // geometry gives the screen's size and the view's place on it.
  explicit Engine(Platform& host, const Level& level = BuiltInLevel(), std::string dataFolder = {},
                  const ViewGeometry& geometry = ClassicGeometry);

  // The start-up sequence on fresh state. False when the run ended in it (a
  // data file or the heap): then go straight to ShutDown.
  bool StartUp();

  // One pass of the main loop. False once the run is over: the quit request
  // was seen at the end of the pass, or the emergency exit ended it inside.
  bool RunPass();

  // The shutdown sequence, unless the run has ended already, and how it ended.
  RunOutcome ShutDown();

  // Between passes: the screen takes another size or the view another place
  // (a window made wider). The screen is cleared and its text drawn again;
  // the world and the run go on.
  void Reshape(const ViewGeometry& geometry);

  // Between passes, a frame of the host's own (the screen's size) showing the
  // world a fraction t of the way from the last pass's start (0) to its end
  // (1): the viewer's position, height, angle and pitch and the movers'
  // floors taken between, drawn by a renderer of its own over a copy of the
  // screen, whose text and pixels the view leaves alone are the pass's. At 1
  // it is the pass's frame. The screen, the world and the passes are left
  // exactly as they were. Outside a run it is a copy of the screen.
  void DrawBetween(double t, const Frame& out);
  // The threads each frame is drawn on, in bands of rows, every frame
  // exactly the one thread's; 0 (the default) is the number that pays at the
  // screen's detail (DefaultRenderThreads).
  void UseThreads(int threads);
  int RenderThreads() const { return bands_.Threads(); }

  // The sound of this run and the next ones. The volume and the mute may
  // change between passes; the pass's mix goes to the host's PlayPassSound.
  void UseSound(const SoundSettings& settings);
  void SetVolume(int volume);
  void SetMuted(bool muted);
  bool Muted() const { return sound.Muted; }

  // Before StartUp: the data folder is a texture set that is never written
  // to. Its own SHADES.DAT is read when whole and up to date; else the table
  // is read from cacheFile, or built and written there (built at every start
  // when cacheFile is empty).
  void KeepShadesApart(std::string cacheFile) { shadesCache_ = std::move(cacheFile); }

  // StartUp, RunPass until it says stop, ShutDown: for a host that loops by itself.
  RunOutcome RunProgram();

  // From the next pass on, what each pixel of the pass's frame shows is
  // kept, for PickAt; off by default, and the frames are the same either way.
  void KeepPicks(bool on);
  // What the last pass's frame showed at pixel (x, y) of the screen; nothing
  // when picks are not kept or no pass has run.
  PickedSurface PickAt(int x, int y) const { return picks_.At(x, y); }

  const Level& LevelInPlay() const { return level_; }
  Frame Screen() { return machine.Video.Screen(); }
  const std::string& ConsoleText() const { return machine.Console.Transcript; }

 private:
  // Whether the run is over; a host's failed output ends it here.
  bool Ended();
  void DrawCreditLines();
  void StartSound();

  Platform* host_;
  Level level_;
  std::string dataFolder_;
  std::optional<std::string> shadesCache_;
  ViewGeometry geometry_;
  int threadsChosen_ = 0;
  BandThreads bands_;
  bool picksKept_ = false;
  PickMap picks_;
  SoundSettings soundChosen_;
};
