// The things standing in the rooms: pictures upright on their room's floor,
// always facing the viewer. They are drawn after the rooms, far to near,
// each inside the window through which its room was seen, so that the walls
// and steps in front of it hide it and the portals it is seen through cut it.
#pragma once
#include <cstdint>

struct Renderer;

// Where a room was seen: its columns and, for each, the rows still open as
// the traversal entered it.
struct ThingWindow {
  int16_t Room;
  int16_t Left, Right;  // columns, inclusive
  int32_t Rows;         // where its columns' top and bottom rows start in ThingWindowRows
};

// What one thing in one window is drawn from.
struct ThingDraw {
  float Depth;
  int16_t Thing;
  int16_t Window;
};

// Things closer than this to the eye are not drawn: the viewer stands in them.
constexpr float NearestThing = 16.0f;

// Forgets the last frame's windows and notes the rooms that hold things.
void StartThings(Renderer& r);
// As the traversal enters a room: keeps its window when it holds things.
void KeepThingWindow(Renderer& r, int16_t room, int16_t left, int16_t right);
// After the rooms: every thing in every window its room was seen through.
void DrawThings(Renderer& r);
