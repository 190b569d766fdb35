/*
 * Paints the pages afresh on each call, in page-number order.
 */
#include "textures.h"

std::vector<TexturePage> MakeTexturePages() {
  return {MakeCeilingPanels(), MakeRivetedMetal(), MakeBrickWall(), MakeFloorTiles(), MakeWoodPlanks()};
}
