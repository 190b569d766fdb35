// The courtyard set: full-colour pictures, written as PNG files, from which
// roomwalk-textures packs a second set of texture pages. Pages 1 to 4 take
// the places of the built-in level's four pages; 5 and 6 are for new levels.
#pragma once
#include <string>
#include <vector>

#include "courtyard_picture.h"

std::vector<CourtyardPicture> MakeCourtyardPictures();

// Writes every picture as DIR/NAME; false, with a message on standard
// error, when one cannot be written.
bool WriteCourtyardPictures(const std::string& dir);
