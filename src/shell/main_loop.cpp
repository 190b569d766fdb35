/*
 * Carries a run from a full reset through start-up and repeated passes to shutdown. Looping ties
 * the steps together: StartUp sets it last, the pass that ends the run clears it, and RunPass does
 * nothing without it. Output, loading and key delivery can each end the run midway, so RunHasEnded
 * is asked after them before going on.
 */
#include "shell/main_loop.h"

#include "assets/assets.h"
#include "platform/console.h"
#include "platform/controls.h"
#include "platform/exit_chain.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "render/render.h"
#include "shell/exit_report.h"
#include "shell/status_line.h"
#include "shell/text.h"
#include "shell/version.h"
#include "world/level.h"
#include "world/movement.h"

int32_t FrameCount;
int32_t StartMem;
int32_t GameMem;
int32_t StartTicks;

namespace {

// Between a StartUp that succeeded and the pass after which the loop ends.
bool Looping;

constexpr const char* Banner = "roomwalk " ROOMWALK_VERSION_TEXT " - a walk through convex rooms and portals";
constexpr const char* CreditLine1 = "roomwalk " ROOMWALK_VERSION_TEXT ": convex rooms joined by portals";
constexpr const char* CreditLine2 = "Arrows walk, PgUp/PgDn look, End levels, Esc quits";

// The heading is stored, not looked up at each use, so this must follow every change of Angle;
// StartUp calls it for the first one.
void TakeHeading() {
  HeadingSin = SinTable[Angle];
  HeadingCos = CosTable[Angle];
}

void ApplyControls() {
  // While End is down it overrides PitchStep and holds the view level.
  if (KeyDown[ScanEnd])
    Pitch = 0;
  else
    Pitch = static_cast<int16_t>(Pitch + PitchStep);
  if (TurnStep != 0) {
    // The cast wraps at a full turn of 256: 250 plus 10 gives 4.
    Angle = static_cast<uint8_t>(Angle + TurnStep);
    TakeHeading();
  }
  // Moving comes after turning, so a pass that does both walks along the new heading.
  if (MoveStep != 0) MoveViewer();
}

}  // namespace

void MoveLift() { MoveLifts(); }

void ResetEngine() {
  ResetHeap();
  ResetExitChain();
  ResetConsole();
  ResetWorld();
  ResetMovement();
  ResetAssets();
  ResetRenderer();
  ResetVideo();
  ResetKeyboard();
  ResetControls();
  ResetStatusLine();
  FrameCount = StartMem = GameMem = StartTicks = 0;
  Looping = false;
}

bool StartUp() {
  ResetEngine();
  // Read after the heap's reset and before the assets load, so that StartMem less GameMem is what
  // start-up took.
  StartMem = FreeMemory();
  ConsoleWriteLine(Banner);
  ConsoleWrite(" Memory : ");
  ConsoleWriteInt(FreeMemory());
  ConsoleLineEnd();
  if (!RunHasEnded()) LoadAssets();
  if (RunHasEnded()) return false;
  InitInput();
  InitVideo(Palette);
  DrawText(1, 172, CreditLine1);
  DrawText(1, 182, CreditLine2);
  SpinnerIndex = 0;
  GameMem = FreeMemory();
  TakeHeading();
  // The clock and the frame count start after loading, which keeps the load time out of the mean
  // frame rate.
  StartTicks = ReadTicks();
  FrameCount = 0;
  StatusTicks = ReadTicks();
  StartLifts();
  Looping = true;
  return true;
}

bool RunPass() {
  if (!Looping) return false;
  ThePlatform().PassStarting();
  // The lifts move before the frame is drawn, so the picture shows their new floors.
  MoveLift();
  RenderFrame();
  ++FrameCount;
  DrawStatusLine();
  ThePlatform().PresentFrame();
  if (RunHasEnded()) return Looping = false;  // an output that cannot be written
  // Taken after the status line is drawn, so the next line's T field spans from here to its own
  // drawing.
  StatusTicks = ReadTicks();
  SpinnerIndex = static_cast<uint8_t>((SpinnerIndex + 1) % 4);
  ThePlatform().DeliverKeyBytes();
  if (RunHasEnded()) return Looping = false;  // the emergency exit
  // Controls are read after the frame is presented, so their effect first shows in the next pass.
  ReadControls();
  ApplyControls();
  Looping = !QuitRequested && !RunHasEnded();
  return Looping;
}

void MainLoop() {
  while (RunPass()) {
  }
}

RunOutcome ShutDown() {
  Looping = false;
  // A run that has already ended keeps its own exit code and gets no report.
  if (!RunHasEnded()) {
    SetTextMode();
    // The assets are freed before the report; otherwise their memory would be counted as lost.
    FreeAssets();
    ExitReport();
    Halt(0);
  }
  return {RunExitCode(), ConsoleTranscript()};
}

RunOutcome RunProgram() {
  // ShutDown also follows a failed StartUp, because it supplies the outcome.
  if (StartUp()) MainLoop();
  return ShutDown();
}
