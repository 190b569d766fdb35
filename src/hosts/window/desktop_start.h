// A start from the desktop's menu: no working directory of the user's
// choice, so the data files come from the texture sets found by name (the
// installed classic set unless the level or --textures names another), and
// screenshots go to the pictures folder.
#pragma once

#include "hosts/window/window_options.h"

void PrepareDesktopStart(WindowOptions& options);
