// The texture pages, in the order of their numbers in the level.
#pragma once
#include <vector>

#include "texture_page.h"

TexturePage MakeCeilingPanels();  // 1: every ceiling and many walls
TexturePage MakeRivetedMetal();   // 2: the lift's floor and some walls
TexturePage MakeBrickWall();      // 3
TexturePage MakeFloorTiles();     // 4: most floors, and walls at the far end
TexturePage MakeWoodPlanks();     // 5: spare

std::vector<TexturePage> MakeTexturePages();
