// Building the shade table from the palette.
#pragma once
#include <cstdint>

struct Assets;
struct Machine;

// The best palette colour for each of the 256 colours at one shade level:
// out[s] is the colour nearest to colour s dimmed to level / 254.
void ComputeShadeRow(const uint8_t* palette, int level, uint8_t out[256]);

// Fills ShadeTable from Palette, showing a progress bar on the console.
void BuildShades(Machine& m, Assets& assets);
