// All of a run's state, the engine's own: its subsystems, assigned fresh at
// every start. No host reaches it; the engine's tests do, through StateOf.
#pragma once
#include <string>

#include "assets/assets.h"
#include "platform/machine.h"
#include "render/level_map.h"
#include "render/render.h"
#include "shell/run_counters.h"
#include "shell/status_line.h"
#include "sound/mixer.h"
#include "world/between_passes.h"
#include "world/level.h"
#include "world/pass_events.h"
#include "world/viewer.h"
#include "world/world.h"

class Engine;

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

EngineState& StateOf(Engine& engine);
