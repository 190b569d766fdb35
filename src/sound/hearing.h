// How loud a sound is in each ear: its distance from the viewer's eye, the
// portals it comes through (none passes a solid wall), and its side of the
// viewer's heading.
#pragma once
#include <cstdint>

#include "world/viewer.h"
#include "world/world.h"

// Sound comes through this many portals at most; from further it is not heard.
constexpr int MaxPortalsHeard = 4;
// At this distance a sound is half as loud as at the ear.
constexpr int32_t HalfLoudDistance = 192;

// Where a sound comes from.
struct SoundPlace {
  uint8_t Room = 0;
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Z = 0;
};

struct EarGains {
  int32_t Left = 0;  // in units of 1/FullGain
  int32_t Right = 0;

  int32_t Louder() const { return Left > Right ? Left : Right; }
};

// The fewest portals between the two rooms, or -1 when no way of at most
// MaxPortalsHeard portals joins them.
int PortalsBetween(const World& world, int from, int to);

// The gains of a sound of the given loudness (units of 1/FullGain) heard from
// the viewer's eye.
EarGains Hear(const World& world, const Viewer& viewer, const SoundPlace& place, int32_t loudness);
