// The courtyard set's pictures, in page order.
#pragma once

#include "courtyard_picture.h"

CourtyardPicture MakeFlagstones();       // 1: floors, walls and ceilings
CourtyardPicture MakeGlazedTiles();      // 2: the lift and some walls
CourtyardPicture MakeSandstoneBlocks();  // 3: walls
CourtyardPicture MakeCobblestones();     // 4: floors and walls
CourtyardPicture MakeIvy();              // 5: walls
CourtyardPicture MakeNightSky();         // 6: an open sky for ceilings
