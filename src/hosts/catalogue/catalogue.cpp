#include "hosts/catalogue/catalogue.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "hosts/catalogue/user_folders.h"
#include "platform/printable_text.h"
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
  // The size test has to come first: for a word shorter than the ending the subtraction would wrap
  // round and compare would throw.
  return word.size() >= end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0;
}

// Follows Linux's link to the running executable. When the link cannot be read the result is an
// empty path, which the callers must expect.
fs::path ProgramFolder() {
  std::error_code ignored;
  return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}

// Adds the folder unless it is missing or already there under another name.
void AddFolder(std::vector<CatalogueFolder>& folders, const fs::path& path, const char* kind,
               bool evenMissing = false) {
  // evenMissing lifts only the test for existence; an empty path is refused either way.
  if (path.empty() || (!evenMissing && !IsFolder(path))) return;
  for (const CatalogueFolder& folder : folders) {
    std::error_code ignored;
    // Compares the folders themselves, not their spelling, so a symbolic link or a path with .. in
    // it is recognised as one already listed. The earlier entry stays, with its place and its
    // kind. A path that does not exist matches nothing here.
    if (fs::equivalent(folder.Path, path, ignored)) return;
  }
  folders.push_back({path.lexically_normal().string(), kind});
}

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// Why what stands at the path is no file to read, "" when it is one.
std::string NotAFile(const fs::path& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISREG(info.st_mode)) return "";
  if (S_ISDIR(info.st_mode)) return "a folder, not a file";
  return S_ISFIFO(info.st_mode) ? "a FIFO, not a regular file" : "not a regular file";
}

// Why a folder of texture pages cannot be used, "" when it can.
std::string NotATextureSet(const fs::path& folder) {
  for (const char* file : {"MYWALLS.DAT", "GAMEPAL.DAT"})
    if (const std::string why = NotAFile(folder / file); !why.empty()) return std::string(file) + ": " + why;
  return "";
}

std::string LevelAbout(const std::string& path) {
  const auto level = std::make_unique<Level>();
  LevelError error;
  if (!ReadLevelFile(path, *level, error)) return UnusableMark + error.Message + ")";
  std::string about = !level->Title.empty()    ? level->Title
                      : IsBuiltInLevel(*level) ? "the built-in level"
                                               : "(no title)";
  if (!level->Textures.empty()) about += ", textures " + level->Textures;
  return about;
}

std::string TextureSetAbout(const std::string& folder) {
  std::error_code failed;
  const auto bytes = fs::file_size(fs::path(folder) / "MYWALLS.DAT", failed);
  if (failed) return "(cannot be read)";
  // Whole pages only: 10000 bytes count as 2 pages, and fewer than 4096 bytes as 0.
  const auto pages = bytes / TexturePageBytes;
  return std::to_string(pages) + (pages == 1 ? " texture page" : " texture pages");
}

// What an entry of a folder is to the list: none of its business, the one of
// its name to use, or one that bears the name but cannot be used, and why.
struct Found {
  bool Named = false;
  std::string Unusable;
};

// name -> entry: of each name the first usable one, else the first that is
// not, with why in About.
template <class Classify>
std::map<std::string, CatalogueEntry> Collect(const std::vector<CatalogueFolder>& folders, const char* sub,
                                              Classify classify) {
  std::map<std::string, CatalogueEntry> names;
  for (const CatalogueFolder& folder : folders) {
    std::error_code failed;
    fs::directory_iterator entries(fs::path(folder.Path) / sub, failed);
    if (failed) continue;
    for (const fs::directory_entry& entry : entries) {
      std::string name;
      const Found found = classify(entry.path(), name);
      if (!found.Named) continue;
      const auto known = names.find(name);
      const bool usable = found.Unusable.empty();
      if (known != names.end() && !(usable && !known->second.About.empty())) continue;
      names[name] = {name, entry.path().lexically_normal().string(), usable ? "" : UnusableMark + found.Unusable + ")"};
    }
  }
  return names;
}

// Why the folder's levels/ or textures/ cannot be looked through, "" when
// it can or is not there.
std::string Unreadable(const fs::path& folder) {
  std::error_code failed;
  fs::directory_iterator entries(folder, failed);
  return failed && failed != std::errc::no_such_file_or_directory ? failed.message() : "";
}

std::string EntriesText(const std::vector<CatalogueEntry>& entries) {
  size_t nameWidth = 0, aboutWidth = 0;
  std::vector<CatalogueEntry> shown;
  for (const CatalogueEntry& e : entries) {
    shown.push_back({PrintableText(e.Name), PrintableText(e.Path), PrintableText(e.About)});
    nameWidth = std::max(nameWidth, shown.back().Name.size());
    aboutWidth = std::max(aboutWidth, shown.back().About.size());
  }
  std::string text;
  for (const CatalogueEntry& e : shown)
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
  // A build folder's levels/ and textures/; installed, the program's folder
  // (/usr/games) holds neither, and the list does not name it.
  if (!self.empty() && (IsFolder(self / "levels") || IsFolder(self / "textures")))
    AddFolder(folders, self, "beside the program");
  return folders;
}

bool IsLevelName(const std::string& word) {
  // Without a slash the name stays a single part of the path when FindLevel joins it to a folder.
  // For example, "cellar" is a name, while "cellar.level" and "maps/cellar" are taken as files.
  return !word.empty() && word != "." && word != ".." && word.find('/') == std::string::npos &&
         !EndsWith(word, LevelSuffix);
}

bool IsTextureSetName(const std::string& word) {
  // The ranges are spelled out so that the answer does not depend on the locale. As dots and
  // slashes are refused, a name cannot lead out of the textures folder.
  return !word.empty() && word.size() <= MaxSetName && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

bool IsTextureSetFolder(const std::string& folder) {
  return IsFile(fs::path(folder) / "MYWALLS.DAT") && IsFile(fs::path(folder) / "GAMEPAL.DAT");
}

bool HoldsDataFiles(const std::string& folder) {
  std::error_code ignored;
  const fs::path in = folder.empty() ? fs::path(".") : fs::path(folder);
  return fs::exists(fs::symlink_status(in / "MYWALLS.DAT", ignored)) ||
         fs::exists(fs::symlink_status(in / "GAMEPAL.DAT", ignored));
}

std::optional<std::string> FindLevel(const std::string& name, const std::vector<CatalogueFolder>& folders) {
  if (!IsLevelName(name)) return std::nullopt;
  for (const CatalogueFolder& folder : folders) {
    // The suffix is appended to the name, not put in place of an extension, so "v1.2" looks for
    // "v1.2.level".
    const fs::path path = fs::path(folder.Path) / "levels" / (name + LevelSuffix);
    if (IsFile(path)) return path.lexically_normal().string();
  }
  return std::nullopt;
}

std::optional<std::string> FindTextureSet(const std::string& name, const std::vector<CatalogueFolder>& folders) {
  // The name may also come from a level's textures line, by way of LevelTextureSet, so it is
  // checked here and not just where options are read.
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
    if (path.extension() != LevelSuffix || !IsLevelName(name)) return Found{};
    return Found{true, NotAFile(path)};
  });
  for (const auto& [name, entry] : names)
    entries.push_back({name, entry.Path, entry.About.empty() ? LevelAbout(entry.Path) : entry.About});
  return entries;
}

std::vector<CatalogueEntry> ListTextureSets(const std::vector<CatalogueFolder>& folders) {
  std::vector<CatalogueEntry> entries;
  const auto names = Collect(folders, "textures", [](const fs::path& path, std::string& name) {
    name = path.filename().string();
    if (!IsTextureSetName(name) || !IsFolder(path)) return Found{};
    // A folder without both names is no set; one with both is, usable or not.
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(path / "MYWALLS.DAT", ignored)) ||
        !fs::exists(fs::symlink_status(path / "GAMEPAL.DAT", ignored)))
      return Found{};
    return Found{true, NotATextureSet(path)};
  });
  for (const auto& [name, entry] : names)
    entries.push_back({name, entry.Path, entry.About.empty() ? TextureSetAbout(entry.Path) : entry.About});
  return entries;
}

std::string CatalogueText(const std::vector<CatalogueFolder>& folders) {
  std::string text = "Levels (roomwalk --level NAME):\n" + EntriesText(ListLevels(folders));
  text += "Texture sets (roomwalk --textures NAME):\n" + EntriesText(ListTextureSets(folders));
  text += "Searched, in this order, each folder's levels/ and textures/:\n";
  for (const CatalogueFolder& folder : folders) {
    std::string notes = IsFolder(folder.Path) ? "" : "; not made yet";
    for (const char* sub : {"levels", "textures"})
      if (const std::string why = Unreadable(fs::path(folder.Path) / sub); !why.empty())
        notes += "; its " + std::string(sub) + "/ cannot be read: " + why;
    text += "  " + PrintableText(folder.Path) + " (" + folder.Kind + notes + ")\n";
  }
  if (folders.empty()) text += "  (no folder found)\n";
  return text;
}
