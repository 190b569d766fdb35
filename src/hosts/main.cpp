// The entry: picks the platform from the command line and runs the program;
// a window is the window program's, which this one starts in its place.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "hosts/catalogue/catalogue.h"
#include "hosts/headless/headless_platform.h"
#include "hosts/headless/level_command.h"
#include "hosts/headless/share_command.h"
#include "hosts/options/version_text.h"
#include "hosts/output/standard_output.h"
#include "platform/exit_codes.h"
#include "shell/version.h"
#ifdef ROOMWALK_WINDOW_PROGRAM_DIR
#include "hosts/window_program.h"
#endif

namespace {

constexpr const char* Usage = R"(Usage: roomwalk [options]
       roomwalk --headless [headless options]
       roomwalk --check-level FILE [--strict] [--plan OUT.png]
       roomwalk --plan FILE.level OUT.png
       roomwalk --share FILE.level --site URL
       roomwalk --list

Walk through a small level of convex rooms joined by portals. The program
reads MYWALLS.DAT, GAMEPAL.DAT and SHADES.DAT from the working directory,
or from the folder given with --data, or from the texture set named with
--textures; with neither option and neither file here, from the classic
set. SHADES.DAT is built when missing and written beside the others, or for
a set found by name, which is never written to, in ~/.cache/roomwalk.

Controls: arrow keys (or W A S D) walk and turn, comma and full stop (or Alt
with the turn keys) sidestep, Shift runs, Page Up / Page Down look up and
down, End levels the view, Space or E opens a door or presses a switch, the
mouse turns and walks (buttons: speed), M mutes the sound, Esc quits, F1
shows them all. Tab shows a map of the walls seen so far in place of the
view, Tab again the view; on the map R turns it north up (or back to turning
with you), - and = zoom out and in. A game controller: the left stick walks
and turns, the right stick turns and looks, the shoulder buttons sidestep, A
levels the view, X uses, Start quits. Keys and buttons can be bound in the
settings file (forward = Up, W; gamepad-run = x).

Options take their value after a space or an equals sign (--scale 2 or
--scale=2); of an option given twice, the last counts.

Options:
  -h, --help             show this text and exit
  --version              show the version and exit
  --headless             run without a window (options below)
  --check-level FILE     check a level file and sum it up, without running it:
                         its errors, then its warnings (FILE:LINE: warning:),
                         which leave the exit code 0
  --strict               with --check-level or --plan, a warning fails too
  --plan FILE OUT.png    draw the level seen from above into OUT.png, its
                         errors and warnings circled (also --check-level FILE
                         --plan OUT.png)
  --share FILE --site URL
                         print the link that opens the level file on the
                         player page of the site served at URL (the folder
                         that scripts/build-web.sh writes, on any web server,
                         like https://example.org/roomwalk/); the level is
                         held in the link itself
  --list                 list the levels and texture sets found by name
  --data DIR             read and write the data files in DIR
  --textures NAME        the data files of a texture set: classic, courtyard
                         or another that --list shows (or a set's folder);
                         of --data and --textures the later one counts
  --volume N             the sound's loudness in per cent, 0 to 100
                         (default 100)
  --no-sound             no sound: no sound file read, no audio device opened
  --no-acceleration      the walk, sidestep and turn keys at their top speed
                         at once (16 units, 6 for a turn, a pass) instead of
                         speeding up while held

Window options:
  --scale N              window size: N times 320x240 (320x200 with
                         --no-aspect)
  --no-aspect            square pixels instead of the 4:3 picture of a monitor
  --fullscreen           start on the whole desktop (Alt+Enter or F11 toggle)
  --scaling MODE         sharp (default): even pixels at any window size;
                         smooth: softer; integer: whole factors, black borders
  --detail N             draw the view at N times the classic resolution (1-8)
  --widescreen           widen the view to the window's shape (4:3 to 32:9)
  --pace HZ              passes per second (default 35)
  --unpaced              as many passes per second as the machine can run
  --uncapped             draw as many frames as the display shows, the view
                         moving smoothly between the passes (which stay 35 a
                         second); the display's refresh by default; the
                         exit report adds the frames shown and their rate
  --fps N                with --uncapped, at most N frames a second
  --threads N            draw each frame on N threads, 1 to 8, every pixel as
                         on one (default: the cores, at most 8, from --detail
                         3; 1 below)
  --record FILE          write every key byte and mouse read, by pass, as a
                         headless script (replay it with --play FILE, or with
                         --headless --script FILE --frames N, N at least the
                         pass in which the recorded run ended)
  --play FILE            take the input from a recording or script instead of
                         the keyboard and mouse (Esc and closing still end it)
  --status FILE          write every pass's status line to FILE
  --audio FILE.wav       write the run's sound to FILE.wav (16-bit stereo,
                         44,100 Hz)
  --level NAME|FILE      run the level NAME (see --list), or the level file
                         FILE (a path, or a name ending in .level)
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
  --desktop              run as the menu entry does: the classic set (or the
                         one the level names) whatever the working directory
                         holds, F12 screenshots in the pictures folder
  F12 saves the picture as roomwalk-NNNN.png in the working directory and
  names it by its whole path.
  Every window option but --record, --play, --status, --config, --no-config
  and --desktop can be set in the settings file, a line "name = value" each
  (scale = 3, fullscreen = true); the command line wins. The window writes its
  size, place and fullscreen there when the player changes them.

Headless options:
  --frames N             an Esc press arrives in pass N (default 1000)
  --script FILE          key and mouse events by pass
  --ticks-per-pass T     virtual clock step per pass (default 1)
  --detail N             a screen of N times 320x200 (1-8)
  --aspect W:H           with it, a picture of that shape (4:3 to 32:9)
  --render WxH           a screen of that size: detail H / 200, W at least
                         320 times the detail, the view widened to it
  --real-time            ticks from the real clock instead
  --no-mouse             run as if no mouse were present
  --dump WHICH           dump frames: all, last, or a list like 1,5,10
  --png                  with --dump, also write PNG images
  --frames-per-pass K    draw K frames per pass, evenly spaced towards the
                         next pass; dumps are frame-NNNNNN-0 to -(K-1) beside
                         frame-NNNNNN (index 0 is the pass's own frame)
  --out DIR              where dumps go (default: working directory)
  --threads N            draw each frame on N threads (as in the window)
  --status FILE          write every pass's status line to FILE
  --audio FILE.wav       write the run's sound to FILE.wav (as in the window)
  --pick X,Y             after the run, print what the last frame showed at
                         pixel X,Y: "pick X,Y: wall ROOM WALL", "floor ROOM",
                         "ceiling ROOM", "thing N" or "none" (rooms as in the
                         level file, walls from 1 in their room); repeatable
  --level NAME|FILE      as for the window
  --data DIR             as above
  --textures NAME|DIR    as above

A level file is text; levels/builtin.level is the built-in level as a file.
Levels are found by name in ~/.local/share/roomwalk/levels (or
$XDG_DATA_HOME/roomwalk/levels), then among the installed ones, then in
levels/ beside the program; texture sets likewise in .../textures/NAME. A
level's "textures NAME" line chooses its set when neither --data nor
--textures is given.
SIGINT, SIGTERM and SIGHUP end a run as Esc does.

Exit codes: 0 a normal end; 1 a data or level file missing or unusable (or not
found by name), or no window; 2 a bad option or script; 3 an output that
cannot be written; 4 the connection to the display lost; 203 textures too
large for the 16 MiB heap.
)";

// The options of a command line, which end at "--".
std::vector<std::string> Options(const std::vector<std::string>& args) {
  return {args.begin(), std::find(args.begin(), args.end(), "--")};
}

bool Has(const std::vector<std::string>& options, const char* option) {
  return std::find(options.begin(), options.end(), option) != options.end();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const std::vector<std::string> options = Options(args);
  for (const std::string& arg : options) {
    if (arg == "--help" || arg == "-h") {
      PrepareStandardOutput();
      std::cout << Usage;
      return FinishStandardOutput("roomwalk", NormalExitCode);
    }
    if (arg == "--version") {
      PrepareStandardOutput();
      std::cout << VersionText("roomwalk");
      return FinishStandardOutput("roomwalk", NormalExitCode);
    }
  }
  if (IsShareCommand(args)) {
    PrepareStandardOutput();
    return FinishStandardOutput("roomwalk", RunShareCommand(args));
  }
  if (IsLevelCommand(args)) {
    PrepareStandardOutput();
    return FinishStandardOutput("roomwalk", RunLevelCommand(args));
  }
  if (Has(options, "--list")) {
    if (args.size() != 1) {
      std::cerr << "roomwalk: --list takes nothing else (see roomwalk --help)\n";
      return UsageErrorCode;
    }
    PrepareStandardOutput();
    std::cout << CatalogueText(CatalogueFolders());
    return FinishStandardOutput("roomwalk", NormalExitCode);
  }
  // --headless anywhere among the options: the others follow in their order.
  if (Has(options, "--headless")) {
    args.erase(std::find(args.begin(), args.end(), "--headless"));
    return RunHeadless(args);
  }
#ifdef ROOMWALK_WINDOW_PROGRAM_DIR
  return RunWindowProgram(argv);
#else
  std::cerr << "roomwalk: built without a window; run roomwalk --headless\n";
  return DataFileErrorCode;
#endif
}
