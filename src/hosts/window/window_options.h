// The window run's options: from the settings file, then the command line.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "hosts/start/run_start.h"
#include "hosts/window/gamepad_bindings.h"
#include "hosts/window/key_bindings.h"
#include "hosts/window/picture_fit.h"

struct WindowOptions {
  int Scale = 0;              // window size as a multiple of the picture; 0 picks one that fits
  int Width = 0, Height = 0;  // or a size in pixels (the size the player last gave the window)
  bool Positioned = false;    // else centred
  int X = 0, Y = 0;
  bool Aspect = true;       // a monitor showed 320x200 at 4:3: pixels 1.2 times as tall as wide
  int Detail = 1;           // the view drawn at this many times the classic resolution
  bool Widescreen = false;  // the view widened to the window's shape
  int Threads = 0;          // threads each frame is drawn on; 0: as many as pay at the detail
  bool Fullscreen = false;
  ScalingMode Scaling = ScalingMode::Sharp;
  bool Paced = true;
  double PaceHz = 35.0;
  bool Uncapped = false;          // frames between the passes, as many as the display shows
  int FramesPerSecond = 0;        // with Uncapped, at most this many; 0: the display's refresh
  bool PauseOnFocusLoss = false;  // no passes, and no time counted, without the focus
  KeyBindings Keys;
  GamepadSettings Pad;
  double MouseSensitivity = 1.0;  // times the mouse driver's counts
  bool InvertMouse = false;       // pulling the mouse back walks forward
  bool MouseTurnsOnly = false;    // the mouse neither walks nor builds up speed
  StartOptions Start;             // --data, --level and --play
  std::string RecordFile;
  std::string StatusFile;
  std::string ConfigFile;  // empty: the default settings file
  bool NoConfig = false;
  std::string SettingsPath;  // the settings file read and written; empty: none
  bool Desktop = false;      // started from the menu: per-user data and pictures folders
  std::string ShotDir;       // where F12 screenshots go; empty: the working directory
};

// The command line alone. False (with a message) on a usage error.
bool ParseWindowOptions(const std::vector<std::string>& args, WindowOptions& options, std::string& error);

// One line of the settings file: an option's long name without the dashes,
// and its value. False (with a message) when it is not one.
bool ApplyWindowSetting(const std::string& name, const std::string& value, WindowOptions& options, std::string& error);

// The settings file (unless --no-config), then the command line, which wins.
// A bad settings line is one warning on `warnings` naming the file and line;
// the other lines still count. False (with a message) on a usage error of
// the command line.
bool LoadWindowOptions(const std::vector<std::string>& args, WindowOptions& options, std::string& error,
                       std::ostream& warnings);
