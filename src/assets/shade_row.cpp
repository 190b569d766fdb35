// Placeholder nearest-colour search, to be replaced by the exact builder.
#include "assets/shades.h"

void ComputeShadeRow(const uint8_t* palette, int level, uint8_t out[256]) {
  const long double f = level / 254.0L;
  for (int s = 0; s < 256; ++s) {
    const long double tr = palette[3 * s] * f, tg = palette[3 * s + 1] * f, tb = palette[3 * s + 2] * f;
    long double best = 196605;
    int bestColour = 0;
    for (int c = 0; c < 256; ++c) {
      const long double dr = tr - palette[3 * c], dg = tg - palette[3 * c + 1], db = tb - palette[3 * c + 2];
      const long double d = dr * dr + dg * dg + db * db;
      if (d < best) {
        best = d;
        bestColour = c;
      }
    }
    out[s] = static_cast<uint8_t>(bestColour);
  }
}
