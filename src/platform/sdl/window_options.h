// The window run's command line.
#pragma once
#include <string>
#include <vector>

#include "platform/sdl/picture_fit.h"

struct WindowOptions {
  int Scale = 0;             // window size as a multiple of the picture; 0 picks one that fits
  bool Aspect = true;        // a monitor showed 320x200 at 4:3: pixels 1.2 times as tall as wide
  bool Fullscreen = false;
  ScalingMode Scaling = ScalingMode::Sharp;
  bool Paced = true;
  double PaceHz = 35.0;
  std::string RecordFile;
  std::string PlayFile;
  std::string StatusFile;
  std::string LevelFile;  // empty: the built-in level
};

// False (with a message) on a usage error.
bool ParseWindowOptions(const std::vector<std::string>& args, WindowOptions& options,
                        std::string& error);
