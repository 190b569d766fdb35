// The command-line options that every native host takes alike.
#pragma once
#include <string>

#include "hosts/options/option_reader.h"
#include "hosts/start/run_start.h"

// --data DIR or --textures NAME, --level FILE or NAME, and the script option
// under the host's name for it.
void AddStartOptions(OptionReader& reader, StartOptions& options, const std::string& scriptOption);
