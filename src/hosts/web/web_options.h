// What the page's address asks of a run: the test parameters and the level.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "hosts/start/run_start.h"
#include "hosts/start/screen_choice.h"

struct WebRunOptions {
  bool TestRun = false;       // scripted input, virtual clock, no pacing
  int32_t Frames = 1000;      // a test run's Esc press arrives in this pass
  uint32_t TicksPerPass = 1;  // a test run's virtual clock step
  StartOptions Start;         // the script and the level, in the module's file system
  ScreenChoice Screen;        // detail and, for a widescreen picture, the stage's shape
};

// Takes one parameter, as the headless program takes the option of the same
// name. False, with a message, for an unknown name or a bad value.
bool TakeWebParameter(std::string_view name, std::string_view value, WebRunOptions& options, std::string& error);
