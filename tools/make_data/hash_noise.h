// Integer hashing and noise, so that the generated files are the same bytes
// on every machine and with every compiler and library.
#pragma once
#include <cstdint>

uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed);

// Smooth value noise, 0..255, repeating every 64 texels in both directions.
// cellsX and cellsY (each a divisor of 64) set the feature size per axis.
int TiledNoise(int x, int y, int cellsX, int cellsY, uint32_t seed);

// Octaves of TiledNoise starting at `cells` lattice cells across, each octave
// twice as fine and half as strong. 0..255.
int TiledFractal(int x, int y, int cells, int octaves, uint32_t seed);
