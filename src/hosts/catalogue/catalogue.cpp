#include "hosts/catalogue/catalogue.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "hosts/catalogue/user_folders.h"
#include "world/level_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* LevelSuffix = ".level";
constexpr size_t MaxSetName = 32;
constexpr int TexturePageBytes = 4096;

bool IsFolder(const fs::path& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

bool IsFile(const fs::path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

bool EndsWith(const std::string& word, const std::string& end) {
  return word.size() >= end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0;
}

fs::path ProgramFolder() {
  std::error_code ignored;
  return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}

// Adds the folder unless it is missing or already there under another name.
void AddFolder(std::vector<CatalogueFolder>& folders, const fs::path& path, const char* kind,
               bool evenMissing = false) {
  if (path.empty() || (!evenMissing && !IsFolder(path))) return;
  for (const CatalogueFolder& folder : folders) {
    std::error_code ignored;
    if (fs::equivalent(folder.Path, path, ignored)) return;
  }
  folders.push_back({path.lexically_normal().string(), kind});
}

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string LevelAbout(const std::string& path) {
  const auto level = std::make_unique<Level>();
  LevelError error;
  if (!ReadLevelFile(path, *level, error)) return "(cannot be used: " + error.Message + ")";
  std::string about = level->Title.empty() ? "(no title)" : level->Title;
  if (!level->Textures.empty()) about += ", textures " + level->Textures;
  return about;
}

std::string TextureSetAbout(const std::string& folder) {
  std::error_code failed;
  const auto bytes = fs::file_size(fs::path(folder) / "MYWALLS.DAT", failed);
  if (failed) return "(cannot be read)";
  const auto pages = bytes / TexturePageBytes;
  return std::to_string(pages) + (pages == 1 ? " texture page" : " texture pages");
}

// name -> path, the first folder's entry of each name.
template <class Found>
std::map<std::string, std::string> Collect(const std::vector<CatalogueFolder>& folders, const char* sub,
                                           Found found) {
  std::map<std::string, std::string> names;
  for (const CatalogueFolder& folder : folders) {
    std::error_code failed;
    fs::directory_iterator entries(fs::path(folder.Path) / sub, failed);
    if (failed) continue;
    for (const fs::directory_entry& entry : entries) {
      std::string name;
      if (found(entry.path(), name)) names.emplace(name, entry.path().lexically_normal().string());
    }
  }
  return names;
}

std::string EntriesText(const std::vector<CatalogueEntry>& entries) {
  size_t nameWidth = 0, aboutWidth = 0;
  for (const CatalogueEntry& e : entries) {
    nameWidth = std::max(nameWidth, e.Name.size());
    aboutWidth = std::max(aboutWidth, e.About.size());
  }
  std::string text;
  for (const CatalogueEntry& e : entries)
    text += "  " + Padded(e.Name, nameWidth) + "  " + Padded(e.About, aboutWidth) + "  " + e.Path + "\n";
  return entries.empty() ? "  (none)\n" : text;
}

}  // namespace

std::vector<CatalogueFolder> CatalogueFolders() {
  std::vector<CatalogueFolder> folders;
  // The user's own folder is named even before it exists: that is where
  // levels and sets of one's own go.
  AddFolder(folders, UserDataFolder(), "your own", true);
  const fs::path self = ProgramFolder();
  if (!self.empty()) {
    AddFolder(folders, self / ROOMWALK_SHARE_FROM_BIN, "installed");
    AddFolder(folders, self / ROOMWALK_SHARE_FROM_LIBEXEC, "installed");
  }
  AddFolder(folders, ROOMWALK_SHARE_DIR, "installed");
  AddFolder(folders, self, "beside the program");
  return folders;
}

bool IsLevelName(const std::string& word) {
  return !word.empty() && word != "." && word != ".." && word.find('/') == std::string::npos &&
         !EndsWith(word, LevelSuffix);
}

bool IsTextureSetName(const std::string& word) {
  return !word.empty() && word.size() <= MaxSetName && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

bool IsTextureSetFolder(const std::string& folder) {
  return IsFile(fs::path(folder) / "MYWALLS.DAT") && IsFile(fs::path(folder) / "GAMEPAL.DAT");
}

std::optional<std::string> FindLevel(const std::string& name, const std::vector<CatalogueFolder>& folders) {
  if (!IsLevelName(name)) return std::nullopt;
  for (const CatalogueFolder& folder : folders) {
    const fs::path path = fs::path(folder.Path) / "levels" / (name + LevelSuffix);
    if (IsFile(path)) return path.lexically_normal().string();
  }
  return std::nullopt;
}

std::optional<std::string> FindTextureSet(const std::string& name, const std::vector<CatalogueFolder>& folders) {
  if (!IsTextureSetName(name)) return std::nullopt;
  for (const CatalogueFolder& folder : folders) {
    const fs::path path = fs::path(folder.Path) / "textures" / name;
    if (IsTextureSetFolder(path.string())) return path.lexically_normal().string();
  }
  return std::nullopt;
}

std::vector<CatalogueEntry> ListLevels(const std::vector<CatalogueFolder>& folders) {
  std::vector<CatalogueEntry> entries;
  const auto names = Collect(folders, "levels", [](const fs::path& path, std::string& name) {
    name = path.stem().string();
    return path.extension() == LevelSuffix && IsLevelName(name) && IsFile(path);
  });
  for (const auto& [name, path] : names) entries.push_back({name, path, LevelAbout(path)});
  return entries;
}

std::vector<CatalogueEntry> ListTextureSets(const std::vector<CatalogueFolder>& folders) {
  std::vector<CatalogueEntry> entries;
  const auto names = Collect(folders, "textures", [](const fs::path& path, std::string& name) {
    name = path.filename().string();
    return IsTextureSetName(name) && IsTextureSetFolder(path.string());
  });
  for (const auto& [name, path] : names) entries.push_back({name, path, TextureSetAbout(path)});
  return entries;
}

std::string CatalogueText(const std::vector<CatalogueFolder>& folders) {
  std::string text = "Levels (roomwalk --level NAME):\n" + EntriesText(ListLevels(folders));
  text += "Texture sets (roomwalk --textures NAME):\n" + EntriesText(ListTextureSets(folders));
  text += "Searched, in this order, each folder's levels/ and textures/:\n";
  for (const CatalogueFolder& folder : folders)
    text += "  " + folder.Path + " (" + folder.Kind + (IsFolder(folder.Path) ? "" : "; not made yet") + ")\n";
  if (folders.empty()) text += "  (no folder found)\n";
  return text;
}
