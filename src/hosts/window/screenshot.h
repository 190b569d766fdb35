// F12: the frame buffer as roomwalk-NNNN.png in the working directory, or in
// the folder a desktop start chose.
#pragma once
#include <cstdint>
#include <string>

#include "platform/frame.h"

// The first of roomwalk-0001.png .. roomwalk-9999.png not present in dir;
// empty when all are taken.
std::string NextScreenshotName(const std::string& dir);

// Writes the frame in the palette's colours under the next free name in dir
// (empty: the working directory) and says on standard error where.
void SaveScreenshot(const Frame& frame, const uint8_t* palette, const std::string& dir);
