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

// Things, colour 0 clear round them, and a sky: the keep set's pages 6 to 10
// after the five above.
TexturePage MakeLamp();    // 6
TexturePage MakeBarrel();  // 7
TexturePage MakePillar();  // 8
TexturePage MakePlant();   // 9
TexturePage MakeDaySky();  // 10: a sky ceiling's backdrop

std::vector<TexturePage> MakeKeepPages();
