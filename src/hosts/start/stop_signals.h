// SIGINT, SIGTERM and SIGHUP ask the run to end at the end of the current
// pass, as Esc does, so that the exit report is printed and every file is
// complete; a platform looks at the request once per pass.
#pragma once

// Installs the handlers, and ignores SIGPIPE so that a closed pipe is a
// failed write the program reports rather than a silent end.
void CatchStopSignals();

// True once one of the signals has arrived.
bool StopRequested();

void ResetStopRequest();
