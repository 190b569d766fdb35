// The entry: picks the platform from the command line and runs the program.
#include <iostream>
#include <string>
#include <vector>

#include "hosts/headless/headless_platform.h"
#include "platform/exit_codes.h"
#include "hosts/start/level_choice.h"
#include "shell/version.h"
#ifdef ROOMWALK_HAVE_SDL
#include "hosts/window/sdl_platform.h"
#elif defined(ROOMWALK_WINDOW_PROGRAM_DIR)
#include "hosts/start/window_program.h"
#endif

namespace {

constexpr const char* Usage = R"(Usage: roomwalk [options]
       roomwalk --headless [headless options]
       roomwalk --check-level FILE

Walk through a small level of convex rooms joined by portals. The program
reads MYWALLS.DAT, GAMEPAL.DAT and SHADES.DAT from the working directory,
or from the folder given with --data (SHADES.DAT is built and written when
missing).

Controls: arrow keys (or W A S D) walk and turn, Page Up / Page Down look
up and down, End levels the view, the mouse turns and walks (buttons:
speed), Esc quits. A game controller: the left stick walks and turns, the
right stick turns and looks, A levels the view, Start quits. Keys can be
bound in the settings file (forward = Up, W).

Options take their value after a space or an equals sign (--scale 2 or
--scale=2); of an option given twice, the last counts.

Options:
  -h, --help             show this text and exit
  --version              show the version and exit
  --headless             run without a window (options below)
  --check-level FILE     check a level file and sum it up, without running it
  --data DIR             read and write the data files in DIR

Window options:
  --scale N              window size: N times 320x240 (320x200 with --no-aspect)
  --no-aspect            square pixels instead of the 4:3 picture of a monitor
  --fullscreen           start on the whole desktop (Alt+Enter or F11 toggle)
  --scaling MODE         sharp (default): even pixels at any window size;
                         smooth: softer; integer: whole factors, black borders
  --pace HZ              passes per second (default 35)
  --unpaced              as many passes per second as the machine can run
  --threads N            draw each frame on N threads, 1 to 8, every pixel as
                         on one (default: the cores, at most 8, from --detail 3;
                         1 below)
  --record FILE          write every key byte and mouse read, by pass, as a
                         headless script (replay it with --play FILE, or with
                         --headless --script FILE --frames N, N at least the
                         pass in which the recorded run ended)
  --play FILE            take the input from a recording or script instead of
                         the keyboard and mouse (Esc and closing still end it)
  --status FILE          write every pass's status line to FILE
  --level FILE           run the level in FILE instead of the built-in one
  --mouse-sensitivity X  mouse speed, 0.1 to 10 (default 1)
  --invert-mouse         pulling the mouse back walks forward
  --mouse-turns-only     the mouse turns but does not walk
  --pause-on-focus-loss  stop the passes and the clock while the window is
                         in the background
  --size WxH             window size in pixels (the last one given counts,
                         --size or --scale)
  --position X,Y         where the window opens on the desktop
  --config FILE          the settings file (default
                         ~/.config/roomwalk/roomwalk.conf)
  --no-config            neither read nor write a settings file
  --desktop              run as the menu entry does: the data files in
                         $XDG_DATA_HOME/roomwalk (made there when missing),
                         F12 screenshots in the pictures folder
  F12 saves the picture as roomwalk-NNNN.png in the working directory.
  Every window option but --record, --play, --status, --config, --no-config
  and --desktop can be set in the settings file, a line "name = value" each
  (scale = 3, fullscreen = true); the command line wins. The window writes its size,
  place and fullscreen there when the player changes them.

Headless options:
  --frames N             an Esc press arrives in pass N (default 1000)
  --script FILE          key and mouse events by pass
  --ticks-per-pass T     virtual clock step per pass (default 1)
  --real-time            ticks from the real clock instead
  --no-mouse             run as if no mouse were present
  --dump WHICH           dump frames: all, last, or a list like 1,5,10
  --png                  with --dump, also write PNG images
  --out DIR              where dumps go (default: working directory)
  --threads N            draw each frame on N threads (as in the window)
  --status FILE          write every pass's status line to FILE
  --level FILE           run the level in FILE instead of the built-in one

A level file is text; levels/builtin.level is the built-in level as a file.
SIGINT, SIGTERM and SIGHUP end a run as Esc does.

Exit codes: 0 a normal end; 1 a data or level file missing or unusable, or no
window; 2 a bad option or script; 3 an output that cannot be written; 4 the
connection to the display lost; 203 textures too large for the 16 MiB heap.
)";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return NormalExitCode;
    }
    if (arg == "--version") {
      std::cout << "roomwalk " ROOMWALK_VERSION_TEXT "\n";
      return NormalExitCode;
    }
  }
  const std::string checkLevel = "--check-level";
  if (!args.empty() && args.front().rfind(checkLevel, 0) == 0) {
    // --check-level FILE or --check-level=FILE, and nothing else.
    const std::string& first = args.front();
    const bool joined = first.size() > checkLevel.size() && first[checkLevel.size()] == '=';
    const std::string file = joined ? first.substr(checkLevel.size() + 1) : args.size() > 1 ? args[1] : "";
    if ((!joined && first != checkLevel) || args.size() != (joined ? 1u : 2u) || file.empty()) {
      std::cerr << "roomwalk: --check-level takes one level file (see roomwalk --help)\n";
      return UsageErrorCode;
    }
    return CheckLevelCommand(file);
  }
  if (!args.empty() && args.front() == "--headless")
    return RunHeadless(std::vector<std::string>(args.begin() + 1, args.end()));
#ifdef ROOMWALK_HAVE_SDL
  return RunWindowed(args);
#elif defined(ROOMWALK_WINDOW_PROGRAM_DIR)
  return RunWindowProgram(argv);
#else
  std::cerr << "roomwalk: built without a window; run roomwalk --headless\n";
  return DataFileErrorCode;
#endif
}
