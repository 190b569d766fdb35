// The process's exit codes, as the README's table lists them.
#pragma once

constexpr int NormalExitCode = 0;
constexpr int DataFileErrorCode = 1;  // a data file missing or unusable; no window
constexpr int UsageErrorCode = 2;     // a bad option or script
constexpr int OutputErrorCode = 3;    // an output file or standard output cannot be written
// The window's connection to the display was lost: the run cannot be ended
// in order, but every file written so far holds whole lines.
constexpr int DisplayLostCode = 4;
