// The start of a native run: the level and the texture set found by name
// (the user's, the installed and the build's own), then the shared start,
// then the set that the level's textures line names.
#pragma once

#include "hosts/start/run_start.h"

// As PrepareRun, with the names of --level and --textures looked up first;
// false with the exit code when the run cannot start.
bool PrepareNamedRun(const StartOptions& options, RunStart& run, int& exitCode);
