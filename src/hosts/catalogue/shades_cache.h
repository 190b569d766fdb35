// Where the shade table of a texture set that is never written to is kept:
// in the user's cache folder, under a name taken from the set's palette, of
// which alone the table is made (so sets of the same palette share one, and
// a set whose palette changes gets another).
#pragma once
#include <string>

// $XDG_CACHE_HOME/roomwalk/shades-HASH.DAT (or ~/.cache/roomwalk/...), for
// the palette in setFolder/GAMEPAL.DAT; empty when there is no home folder
// or the palette cannot be read (the run then says why).
std::string ShadesCacheFile(const std::string& setFolder);
