// The map's colours, found in whatever palette the level's textures brought:
// a dark ground, a blue (or cyan, or green) for portals and a yellow (or
// orange, or red) for the viewer's arrow; solid walls take the text's white.
#pragma once
#include <cstdint>

struct MapColours {
  uint8_t Ground;
  uint8_t SolidWall;
  uint8_t Portal;
  uint8_t Viewer;
};

// palette: 256 colours of 6-bit red, green and blue.
MapColours ChooseMapColours(const uint8_t* palette);
