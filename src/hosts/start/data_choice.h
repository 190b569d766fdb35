// --data DIR and --textures NAME both say where the data files are: of the
// two, the later one given counts, as of --scale and --size.
#pragma once
#include <string>

#include "hosts/options/option_reader.h"

inline void AddDataChoice(OptionReader& reader, std::string& dataDir, std::string& textures) {
  reader.Value("--data", "a folder name", [&dataDir, &textures](const std::string& v) {
    if (v.empty()) return false;
    dataDir = v;
    textures.clear();
    return true;
  });
  reader.Value("--textures", "a texture set's name (see roomwalk --list) or folder",
               [&dataDir, &textures](const std::string& v) {
                 if (v.empty()) return false;
                 textures = v;
                 dataDir.clear();
                 return true;
               });
}
