// The literal transcription of the renderer built as a plain compiler would
// build it: once at -O1 and once at -O3 for the build machine's own CPU. The
// engine's frame is measured against these.
#pragma once
#include <cstdint>

struct Assets;
struct Viewer;
struct World;

// A frame of each build, from its own state, which the Reset starts afresh.
void LiteralO1Frame(const World& world, Viewer& viewer, const Assets& assets, uint8_t* frameBuffer);
void LiteralO1Reset();
void LiteralO3NativeFrame(const World& world, Viewer& viewer, const Assets& assets, uint8_t* frameBuffer);
void LiteralO3NativeReset();
