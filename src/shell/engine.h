// The engine as a host drives it: start a run, step it one pass at a time,
// finish it. The loop belongs to the host (a paced window, the headless run,
// a browser's animation frames), and so do the frames it draws between
// passes; nothing in the engine ends the process, every end of a run comes
// back here as a result for main to return.
//
// This is the whole of what a host sees. All of a run's state is the
// engine's own (shell/engine_state.h), assigned fresh at every start, so that
// runs can follow one another, and engines run side by side, in one process.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/frame.h"
#include "platform/platform.h"
#include "render/pick_map.h"
#include "render/pixel_path.h"
#include "render/view_geometry.h"
#include "world/level.h"

class RenderPool;
struct EngineState;

// How the host wants the run to sound.
struct SoundSettings {
  bool Enabled = true;  // false: no sound files are read and every pass is silent
  int Volume = 100;     // per cent, 0 to 100
  bool Muted = false;   // as the mute key leaves it
};

struct RunOutcome {
  int ExitCode = 0;         // as platform/exit_codes.h lists them; 203 for a heap too small
  std::string ConsoleText;  // all that the run wrote to the console, already shown
};

class Engine {
 public:
  // The level is copied: it is what every start puts back in play. The
  // geometry gives the screen's size and the view's place on it.
  explicit Engine(Platform& host, const Level& level = BuiltInLevel(), std::string dataFolder = {},
                  const ViewGeometry& geometry = ClassicGeometry);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The start-up sequence on fresh state. False when the run ended in it (a
  // data file or the heap): then go straight to ShutDown.
  bool StartUp();

  // One pass of the main loop. False once the run is over: the quit request
  // was seen at the end of the pass, or the emergency exit ended it inside.
  bool RunPass();

  // The shutdown sequence, unless the run has ended already, and how it ended.
  RunOutcome ShutDown();

  // StartUp, RunPass until it says stop, ShutDown: for a host that loops by
  // itself and draws nothing between passes.
  RunOutcome RunProgram();

  // Between passes: the screen takes another size or the view another place
  // (a window made wider). The screen is cleared and its text drawn again;
  // the world and the run go on.
  void Reshape(const ViewGeometry& geometry);

  // Between passes, a frame of the host's own (the screen's size) showing the
  // world a fraction t of the way from the last pass's start (0) to its end
  // (1): the viewer's position, height, angle and pitch and the movers'
  // floors taken between, drawn by a renderer of its own over a copy of the
  // screen, whose text and pixels the view leaves alone are the pass's; or,
  // while the map shows, the map of them over that copy. At 1 it is the
  // pass's frame. The screen, the world and the passes are left
  // exactly as they were. From a StartUp that succeeded until ShutDown, after
  // the last pass too; outside a run it is a copy of the screen.
  void DrawBetween(double t, const Frame& out);

  // The threads each frame is drawn on, in strips of columns, every frame
  // exactly the one thread's; 0 (the default) is the number that pays at the
  // screen's detail (DefaultRenderThreads).
  void UseThreads(int threads);
  int RenderThreads() const;
  // The pixel loops every frame is drawn with (all give the same bytes); the
  // fastest this CPU runs unless the host chooses.
  void UsePixelPath(PixelPath path);

  // The sound of this run and the next ones. The volume and the mute may
  // change between passes; the pass's mix goes to the host's PlayPassSound.
  void UseSound(const SoundSettings& settings);
  void SetVolume(int volume);
  void SetMuted(bool muted);
  bool Muted() const;
  // The sounds read again from the data folder, for a host whose sound files
  // come after the start (a page that does not hold its first frame back
  // for them); the voices playing and the volume and mute stay as they are.
  void ReloadSounds();

  // The screen's size and the view's place on it.
  const ViewGeometry& ScreenGeometry() const { return geometry_; }
  // The status line last drawn, in the screen's own character codes
  // (StatusLineText gives it as plain text).
  std::string_view StatusLine() const;
  // Whether Esc has asked the run to end (it ends after the pass).
  bool QuitRequested() const;
  // The keys speed up while held, or go at their top speed at once, from the
  // next pass on.
  void SetKeysAccelerate(bool on);

  // Before StartUp: the data folder is a texture set that is never written
  // to. Its own SHADES.DAT is read when whole and up to date; else the table
  // is read from cacheFile, or built and written there (built at every start
  // when cacheFile is empty).
  void KeepShadesApart(std::string cacheFile) { shadesCache_ = std::move(cacheFile); }

  // From the next pass on, what each pixel of the pass's frame shows is
  // kept, for PickAt; off by default, and the frames are the same either way.
  void KeepPicks(bool on);
  // What the last pass's frame showed at pixel (x, y) of the screen; nothing
  // when picks are not kept or no pass has run (or the map showed).
  PickedSurface PickAt(int x, int y) const { return picks_.At(x, y); }
  // The frames drawn in this run, one a pass.
  int32_t FramesDrawn() const;

  const Level& LevelInPlay() const { return level_; }
  Frame Screen();
  const std::string& ConsoleText() const;

 private:
  friend EngineState& StateOf(Engine& engine);

  // Whether the run is over; a host's failed output ends it here.
  bool Ended();
  void DrawCreditLines();
  void ApplyPixelPath();
  void StartSound();

  Platform* host_;
  Level level_;
  std::string dataFolder_;
  std::optional<std::string> shadesCache_;
  ViewGeometry geometry_;
  int threadsChosen_ = 0;
  PixelPath pixelPath_ = FastestPixelPath();
  bool inPlay_ = false;  // from a StartUp that succeeded until ShutDown
  std::unique_ptr<EngineState> state_;
  std::unique_ptr<RenderPool> pool_;
  SoundSettings soundChosen_;
  bool picksKept_ = false;
  PickMap picks_;
};
