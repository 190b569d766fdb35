// A start from the desktop's menu: no working directory of the user's choice,
// so the data live in the per-user data folder, made there on the first start,
// and screenshots go to the pictures folder.
#pragma once
#include <string>

#include "hosts/window/window_options.h"

// Fills in the data and screenshot folders of a desktop start and makes the
// data files when they are missing; false, with the reason, when it cannot.
bool PrepareDesktopStart(WindowOptions& options, std::string& error);
