// The machine the engine runs on, as the engine sees it: the host behind the
// seam and the state of the services built on it (console, heap, exit chain,
// keyboard, mouse and controls, screen, data files).
#pragma once
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/controls.h"
#include "platform/exit_chain.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/video.h"

struct Machine {
  explicit Machine(Platform& host, std::string dataFolder = {}, int screenWidth = ScreenWidth,
                   int screenHeight = ScreenHeight)
      : Host(&host), DataFolder(std::move(dataFolder)), Video(screenWidth, screenHeight) {}

  Platform* Host;
  std::string DataFolder;  // empty: the working directory
  // Set when the data folder is a texture set that is never written to (an
  // installed one): the file that keeps its shade table when the set has
  // none of its own, or empty when there is no place to keep it.
  std::optional<std::string> ShadesCache;
  ConsoleState Console;
  HeapMemory Heap;
  ExitState Exit;
  KeyboardState Keyboard;
  ControlState Controls;
  VideoState Video;
};

inline int32_t ReadTicks(Machine& m) { return m.Host->ReadTicks(); }
