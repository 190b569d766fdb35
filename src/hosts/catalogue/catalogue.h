// The levels and texture sets that roomwalk finds by name: in the user's data
// folder, in the installed share folder and beside the program (a build's
// folder), in that order; the first of a name counts.
#pragma once
#include <optional>
#include <string>
#include <vector>

// A folder that may hold levels/NAME.level and textures/NAME/.
struct CatalogueFolder {
  std::string Path;
  std::string Kind;  // "your own", "installed" or "beside the program"
};

// How the About of an entry that cannot be used begins.
constexpr const char* UnusableMark = "(cannot be used: ";

struct CatalogueEntry {
  std::string Name;
  std::string Path;   // the level file, or the texture set's folder
  std::string About;  // a level's title, a set's page count, or why it cannot be used
};

// The folders searched, in order: $XDG_DATA_HOME/roomwalk, the installed
// share/roomwalk (found from the program's own place first, so that a moved
// tree still finds its own), then the program's folder. Folders that do not
// exist are left out, but for the user's own.
std::vector<CatalogueFolder> CatalogueFolders();

// A word that names a level rather than giving its file: no slash, no
// .level at its end, and neither . nor ..
bool IsLevelName(const std::string& word);
// A word that names a texture set rather than giving its folder: 1 to 32
// letters, digits, - or _.
bool IsTextureSetName(const std::string& word);

// A texture set is a folder holding MYWALLS.DAT and GAMEPAL.DAT.
bool IsTextureSetFolder(const std::string& folder);
// Whether either data file is in the folder (empty: the working directory):
// then the folder is meant as the data folder, whole or not.
bool HoldsDataFiles(const std::string& folder);

std::optional<std::string> FindLevel(const std::string& name, const std::vector<CatalogueFolder>& folders);
std::optional<std::string> FindTextureSet(const std::string& name, const std::vector<CatalogueFolder>& folders);

// Every name found, once each (the one that counts), in name order.
std::vector<CatalogueEntry> ListLevels(const std::vector<CatalogueFolder>& folders);
std::vector<CatalogueEntry> ListTextureSets(const std::vector<CatalogueFolder>& folders);

// What roomwalk --list prints: the levels, the texture sets and the folders
// searched.
std::string CatalogueText(const std::vector<CatalogueFolder>& folders);
