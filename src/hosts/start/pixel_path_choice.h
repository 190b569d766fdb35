// The pixel loops a run draws with: the fastest this CPU runs, unless
// ROOMWALK_PIXEL_PATH names one, so that a machine with the vector loops can
// draw a run with the portable ones too and the two runs be compared.
#pragma once
#include <string>

#include "render/pixel_path.h"

constexpr const char* PixelPathVariable = "ROOMWALK_PIXEL_PATH";

// The path that asked (the variable's value; null or empty when unset)
// names; false, with the message, for a name that is none or a path this
// CPU cannot run.
bool ChoosePixelPath(const char* asked, PixelPath& path, std::string& error);
