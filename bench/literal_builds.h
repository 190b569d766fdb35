// The literal transcription of the renderer built as a plain compiler would
// build it: once at -O1 and once at -O3 for the build machine's own CPU. The
// engine's frame is measured against these.
#pragma once

void LiteralO1Frame();
void LiteralO1Reset();
void LiteralO3NativeFrame();
void LiteralO3NativeReset();
