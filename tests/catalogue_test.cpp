// Levels and texture sets found by name: the folders' order, what counts as
// a name, the listing, and the real program choosing its level and data
// files by name, by path and by a level's own textures line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/catalogue/catalogue.h"
#include "level_samples.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The two rooms with the title line replaced.
std::string TwoRoomsWith(const std::string& lines) {
  // The title line is looked up together with its newline and one newline is put back after the
  // new text, so callers pass one or more lines without a last newline: "title Mine\ntextures
  // myset" becomes two lines, and "textures nosuch" leaves a level with no title. If the sample
  // had no such title line, find would give npos and replace would throw std::out_of_range.
  const std::string text = TwoRooms, title = "title Two rooms\n";
  return std::string(text).replace(text.find(title), title.size(), lines + "\n");
}

// A catalogue folder holding levels/NAME.level and textures/NAME/ of the classic set.
std::string MakeCatalogueFolder(const std::vector<std::pair<std::string, std::string>>& levels,
                                const std::vector<std::string>& sets) {
  const std::string folder = MakeTempDir();
  fs::create_directories(folder + "/levels");
  // The levels folder is made even for an empty list, but textures comes into being with its first
  // set, since create_directories makes the parents too. A caller that moves or reads textures
  // must therefore ask for at least one set.
  for (const auto& [name, text] : levels) WriteFile(folder + "/levels/" + name + ".level", text);
  const std::string data = MakeDataDir(false);
  for (const std::string& set : sets) {
    fs::create_directories(folder + "/textures/" + set);
    // Both files go into each set because a folder with one of them missing does not count as a
    // set. copy_file throws if the source is missing, so an incomplete data folder stops the test
    // here.
    for (const char* file : {"MYWALLS.DAT", "GAMEPAL.DAT"})
      fs::copy_file(fs::path(data) / file, fs::path(folder) / "textures" / set / file);
  }
  return folder;
}

TEST(CatalogueTest, WhatIsANameAndWhatIsAPath) {
  const struct {
    const char* Word;
    bool Level, Set;
  } cases[] = {
      {"octagon-court", true, true},
      {"Court_2", true, true},
      {"levels/court.level", false, false},
      {"court.level", false, false},
      {"./court", false, false},
      {"/tmp/court", false, false},
      {".", false, false},
      {"..", false, false},
      {"a b", true, false},
      {"", false, false},
      {"x.level.bak", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsLevelName(c.Word), c.Level) << c.Word;
    EXPECT_EQ(IsTextureSetName(c.Word), c.Set) << c.Word;
  }
  EXPECT_TRUE(IsTextureSetName(std::string(32, 'a')));
  EXPECT_FALSE(IsTextureSetName(std::string(33, 'a')));
}

TEST(CatalogueTest, TheFirstFolderWithANameCounts) {
  const std::string first = MakeCatalogueFolder({{"shared", TwoRoomsWith("title First")}}, {"both"});
  const std::string second =
      MakeCatalogueFolder({{"shared", TwoRoomsWith("title Second")}, {"only-second", TwoRooms}}, {"both", "other"});
  const std::vector<CatalogueFolder> folders = {{first, "your own"}, {second, "installed"}};
  EXPECT_EQ(FindLevel("shared", folders), first + "/levels/shared.level");
  EXPECT_EQ(FindLevel("only-second", folders), second + "/levels/only-second.level");
  EXPECT_EQ(FindLevel("missing", folders), std::nullopt);
  EXPECT_EQ(FindLevel("shared.level", folders), std::nullopt) << "a file name is not looked up";
  EXPECT_EQ(FindTextureSet("both", folders), first + "/textures/both");
  EXPECT_EQ(FindTextureSet("other", folders), second + "/textures/other");

  const std::vector<CatalogueEntry> levels = ListLevels(folders);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].Name, "only-second");
  EXPECT_EQ(levels[0].About, "Two rooms");
  EXPECT_EQ(levels[1].Name, "shared");
  EXPECT_EQ(levels[1].About, "First");
  const std::vector<CatalogueEntry> sets = ListTextureSets(folders);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].Name, "both");
  EXPECT_EQ(sets[0].Path, first + "/textures/both");
  EXPECT_EQ(sets[0].About, "5 texture pages");
}

TEST(CatalogueTest, AFolderWithoutBothDataFilesIsNoSetAndABadLevelSaysWhy) {
  const std::string folder = MakeCatalogueFolder({{"broken", "roomwalk-level 1\nstart 1 1 1 0\n"},
                                                  {"textured", TwoRoomsWith("title Two rooms\ntextures courtyard")}},
                                                 {"half"});
  // The set is made whole and then loses its palette file, so the folder still exists under a
  // valid name. That leaves the missing file as the reason for both the failed lookup and the
  // empty list.
  fs::remove(folder + "/textures/half/GAMEPAL.DAT");
  const std::vector<CatalogueFolder> folders = {{folder, "installed"}};
  EXPECT_EQ(FindTextureSet("half", folders), std::nullopt);
  EXPECT_TRUE(ListTextureSets(folders).empty());
  const std::vector<CatalogueEntry> levels = ListLevels(folders);
  ASSERT_EQ(levels.size(), 2u);
  // A level that cannot be parsed keeps its place in the list, with the parser's reason where the
  // title would be. A textures line is shown after the title of a good level.
  EXPECT_EQ(levels[0].About, "(cannot be used: the level has no room line)");
  EXPECT_EQ(levels[1].About, "Two rooms, textures courtyard");
}

// A level without a title is listed as the built-in level only when it plays
// as that level; a copy with one texture changed is just untitled.
TEST(CatalogueTest, TheBuiltInLevelIsListedAsSuch) {
  const std::string builtin = ReadFile(std::string(ROOMWALK_SOURCE_DIR) + "/levels/builtin.level");
  std::string changed = builtin;
  const size_t wall = changed.find("\nwall ");
  ASSERT_NE(wall, std::string::npos);
  changed.replace(changed.find('\n', wall + 1) - 1, 1, "2");  // the first wall's texture, 1 in the level
  std::string named = builtin;
  named.replace(named.find("roomwalk-level 1\n"), 17, "roomwalk-level 1\ntitle Named\n");
  const std::string folder = MakeCatalogueFolder(
      {{"builtin", builtin}, {"changed", changed}, {"named", named}, {"untitled", TwoRoomsWith("")}}, {});
  const std::vector<CatalogueEntry> levels = ListLevels({{folder, "installed"}});
  std::vector<std::pair<std::string, std::string>> abouts;
  for (const CatalogueEntry& level : levels) abouts.emplace_back(level.Name, level.About);
  EXPECT_EQ(abouts, (std::vector<std::pair<std::string, std::string>>{{"builtin", "the built-in level"},
                                                                      {"changed", "(no title)"},
                                                                      {"named", "Named"},
                                                                      {"untitled", "(no title)"}}));
}

// The real program, with a folder of the user's own as $XDG_DATA_HOME/roomwalk.
class NamedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = MakeTempDir();
    fs::create_directories(home_ + "/roomwalk");
    const std::string own = MakeCatalogueFolder({{"mine", TwoRoomsWith("title Mine\ntextures myset")},
                                                 {"astray", TwoRoomsWith("textures nosuch")},
                                                 {"octagon-court", TwoRoomsWith("title Not the court")}},
                                                {"myset"});
    fs::rename(own + "/levels", home_ + "/roomwalk/levels");
    fs::rename(own + "/textures", home_ + "/roomwalk/textures");
  }
  RunResult Run(const std::vector<std::string>& args, const std::string& dir) {
    return RunRoomwalk(args, dir, "XDG_DATA_HOME=" + ShellQuote(home_) + " XDG_CACHE_HOME=" + ShellQuote(Cache()));
  }
  std::string Cache() const { return home_ + "/cache"; }
  std::string home_;
};

// True when a line of the text starts with "  NAME " and holds every piece.
bool HasEntry(const std::string& text, const std::string& name, const std::vector<std::string>& pieces) {
  // A line counts once its newline is found, so text after the last newline is not looked at. A
  // line with the right name but a missing piece does not end the search; a later line of the same
  // name may still match.
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = text.substr(at, end - at);
    // rfind with position 0 tests the start of the line alone. The space after the name keeps
    // "mine" from matching a longer name such as "mine2".
    if (line.rfind("  " + name + " ", 0) != 0) continue;
    bool all = true;
    for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
    if (all) return true;
  }
  return false;
}

TEST_F(NamedRunTest, ListShowsTheUsersAndTheBuildsLevelsAndSets) {
  const RunResult run = Run({"--list"}, MakeTempDir());
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::string own = home_ + "/roomwalk";
  EXPECT_TRUE(HasEntry(run.Out, "mine", {" Mine, textures myset ", own + "/levels/mine.level"})) << run.Out;
  EXPECT_TRUE(HasEntry(run.Out, "octagon-court", {" Not the court ", own + "/levels/octagon-court.level"}))
      << "the user's level hides the build's\n"
      << run.Out;
  EXPECT_TRUE(HasEntry(run.Out, "builtin", {" the built-in level ", "/levels/builtin.level"})) << run.Out;
  EXPECT_TRUE(HasEntry(run.Out, "myset", {" 5 texture pages ", own + "/textures/myset"})) << run.Out;
  EXPECT_TRUE(HasEntry(run.Out, "classic", {" 5 texture pages ", "/textures/classic"})) << run.Out;
#ifdef ROOMWALK_COURTYARD_DIR  // a build with the texture tool packs the courtyard
  EXPECT_TRUE(HasEntry(run.Out, "courtyard", {" 6 texture pages ", "/textures/courtyard"})) << run.Out;
#endif
  EXPECT_TRUE(HasEntry(run.Out, own, {"(your own)"})) << run.Out;
  EXPECT_EQ(Run({"--list", "extra"}, MakeTempDir()).ExitCode, 2);
}

// The user's level of the same name hides the installed one; its textures
// line chooses the user's set, so an empty working directory serves.
TEST_F(NamedRunTest, ALevelByNameRunsInTheSetItsLineNames) {
  const std::string empty = MakeTempDir();
  const RunResult run = Run({"--headless", "--level", "mine", "--frames", "2", "--status", "s.txt"}, empty);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(ReadFile(empty + "/s.txt").rfind("Room:1 C:0 P:1 - X:96 Y:96 ", 0), 0u) << ReadFile(empty + "/s.txt");
  const RunResult hidden = Run(
      {"--headless", "--level", "octagon-court", "--frames", "1", "--textures", "classic", "--status", "s.txt"}, empty);
  ASSERT_EQ(hidden.ExitCode, 0) << hidden.Err;
  EXPECT_EQ(ReadFile(empty + "/s.txt").rfind("Room:1 C:0 P:1 - X:96 Y:96 ", 0), 0u);
}

// --check-level and --plan take a name as --level does; a file of that name
// in the working directory is still the file.
TEST_F(NamedRunTest, TheLevelCommandsTakeAName) {
  const std::string dir = MakeTempDir();
  const RunResult checked = Run({"--check-level", "mine"}, dir);
  EXPECT_EQ(checked.ExitCode, 0) << checked.Err;
  EXPECT_NE(checked.Out.find("Mine"), std::string::npos) << checked.Out;
#ifdef ROOMWALK_HAVE_PNG
  const RunResult plan = Run({"--plan", "mine", "mine.png"}, dir);
  EXPECT_EQ(plan.ExitCode, 0) << plan.Err;
  EXPECT_EQ(ReadFile(dir + "/mine.png").rfind("\x89PNG", 0), 0u);
#endif
  WriteFile(dir + "/mine", "roomwalk-level 1\nno such line\n");
  const RunResult here = Run({"--check-level", "mine"}, dir);
  EXPECT_EQ(here.ExitCode, 1);
  EXPECT_NE(here.Err.find("mine:2: "), std::string::npos) << here.Err;
  const RunResult unknown = Run({"--check-level", "nosuch"}, dir);
  EXPECT_EQ(unknown.ExitCode, 1);
  EXPECT_NE(unknown.Err.find("nosuch: cannot be opened"), std::string::npos) << unknown.Err;
}

// Typed in a folder without data files, the program runs the classic set,
// which the build ships with its shade table: nothing is written anywhere.
// With data files in the folder, they serve, as ever.
TEST_F(NamedRunTest, AFolderWithoutDataFilesRunsTheClassicSetAndWritesNothing) {
  const std::string empty = MakeTempDir();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--headless", "--frames", "3"}, {"--headless", "--level", "tower", "--frames", "3"}}) {
    const RunResult run = Run(args, empty);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_NE(run.Out.find(" Reading Shades\n"), std::string::npos) << "the set's own table\n" << run.Out;
    EXPECT_TRUE(fs::is_empty(empty));
    EXPECT_FALSE(fs::exists(Cache()));
  }
  const std::string data = MakeDataDir(false);
  fs::resize_file(data + "/MYWALLS.DAT", 4096);  // too few pages for the built-in level
  const RunResult own = Run({"--headless", "--frames", "3"}, data);
  EXPECT_EQ(own.ExitCode, 1) << "the folder's own files serve, not the classic set";
  EXPECT_NE(own.Err.find("MYWALLS.DAT holds 1 texture pages"), std::string::npos) << own.Err;
}

// A set found by name is never written to: without a table of its own, its
// table is built once into the cache folder and read from there after.
TEST_F(NamedRunTest, ASetWithoutItsOwnShadeTableHasItKeptInTheCacheFolder) {
  const std::string set = home_ + "/roomwalk/textures/myset", empty = MakeTempDir();
  const RunResult first = Run({"--headless", "--textures", "myset", "--frames", "1"}, empty);
  ASSERT_EQ(first.ExitCode, 0) << first.Err;
  EXPECT_NE(first.Out.find(" Building Shades ["), std::string::npos) << first.Out;
  const RunResult second = Run({"--headless", "--textures", "myset", "--frames", "1"}, empty);
  ASSERT_EQ(second.ExitCode, 0) << second.Err;
  EXPECT_NE(second.Out.find(" Reading Shades\n"), std::string::npos) << second.Out;
  EXPECT_EQ(second.Out.find(" Building Shades ["), std::string::npos) << second.Out;
  EXPECT_FALSE(fs::exists(set + "/SHADES.DAT")) << "the set was written to";
  EXPECT_TRUE(fs::is_empty(empty));
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(Cache() + "/roomwalk")) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].filename().string().rfind("shades-", 0), 0u) << kept[0];
  EXPECT_EQ(ReadFile(kept[0].string()), ReadFile(MakeDataDir(true) + "/SHADES.DAT"));
  // The same set given as a folder is a data folder as --data is: written beside.
  const RunResult folder = Run({"--headless", "--textures", set, "--frames", "1"}, empty);
  ASSERT_EQ(folder.ExitCode, 0) << folder.Err;
  EXPECT_EQ(fs::file_size(set + "/SHADES.DAT"), 65025u);
}

TEST_F(NamedRunTest, DataOrTexturesGivenOutweighTheLevelsLine) {
  const std::string empty = MakeTempDir();
  // The line's set would serve; the working directory, named, has no files.
  const RunResult data = Run({"--headless", "--level", "mine", "--frames", "1", "--data", "."}, empty);
  EXPECT_EQ(data.ExitCode, 1);
  EXPECT_NE(data.Err.find("MYWALLS.DAT cannot be read"), std::string::npos) << data.Err;
  // Of --data and --textures the later one counts.
  const RunResult later = Run({"--headless", "--frames", "1", "--textures", "myset", "--data", "nowhere"}, empty);
  EXPECT_EQ(later.ExitCode, 2);
  EXPECT_EQ(later.Err, "roomwalk: the data folder nowhere does not exist\n");
  const RunResult earlier = Run({"--headless", "--frames", "1", "--data", "nowhere", "--textures", "myset"}, empty);
  EXPECT_EQ(earlier.ExitCode, 0) << earlier.Err;
  const RunResult path = Run({"--headless", "--frames", "1", "--textures", home_ + "/roomwalk/textures/myset"}, empty);
  EXPECT_EQ(path.ExitCode, 0) << path.Err;
}

TEST_F(NamedRunTest, ASetTheLevelNamesButNobodyHasIsOneLineAndTheRunGoesOn) {
  const std::string data = MakeDataDir(true);
  const RunResult run = Run({"--headless", "--level", "astray", "--frames", "1"}, data);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // The whole error text is compared, so a second message of any kind would fail the test. The run
  // can go on because the working directory has data files of its own.
  EXPECT_EQ(run.Err, "roomwalk: " + home_ +
                         "/roomwalk/levels/astray.level: the texture set 'nosuch' that the level names is not "
                         "found (roomwalk --list shows those there are); running on with the usual data files\n");
}

TEST_F(NamedRunTest, AMissingNameListsWhatThereIs) {
  const std::string data = MakeDataDir(true);
  struct Case {
    std::vector<std::string> Args;
    const char* FirstLine;
  };
  std::vector<Case> cases = {
      {{"--headless", "--level", "nosuch"}, "roomwalk: no level named 'nosuch'; this is what there is:\n"},
      {{"--headless", "--textures", "nosuch"}, "roomwalk: no texture set named 'nosuch'; this is what there is:\n"},
      // A name is never looked for in the working directory; one there is named.
      {{"--headless", "--textures", "pictures"},
       "roomwalk: no texture set named 'pictures' (to run the one in this folder, give it as ./pictures); this is "
       "what there is:\n"},
      {{"--headless", "--level", "walk"},
       "roomwalk: no level named 'walk' (to run the one in this folder, give it as ./walk); this is what there is:\n"},
  };
  fs::create_directory(data + "/pictures");
  WriteFile(data + "/walk", "roomwalk-level 1\n");
#ifdef ROOMWALK_HAVE_SDL  // the window program: refused before any window is asked for
  cases.push_back({{"--level", "nosuch"}, "roomwalk: no level named 'nosuch'; this is what there is:\n"});
#endif
  for (const Case& c : cases) {
    const RunResult run = Run(c.Args, data);
    EXPECT_EQ(run.ExitCode, 1) << c.FirstLine;
    EXPECT_EQ(run.Err.rfind(c.FirstLine, 0), 0u) << run.Err;
    EXPECT_NE(run.Err.find("  mine "), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("  classic "), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
}

}  // namespace

namespace {

// What cannot be used is listed with why, and names are shown with their
// control bytes escaped, so that neither a terminal nor the list's lines are
// disturbed by them.
TEST(CatalogueTest, EachUnusableEntryIsListedWithWhyAndNamesAreShownEscaped) {
  const std::string folder = MakeCatalogueFolder({{"fine", TwoRooms}, {"red\x1b[31m\nline", TwoRooms}}, {"fifo-set"});
  ASSERT_EQ(mkfifo((folder + "/levels/fifo.level").c_str(), 0600), 0);
  fs::create_symlink("loop-b.level", folder + "/levels/loop-a.level");
  fs::create_symlink("loop-a.level", folder + "/levels/loop-b.level");
  fs::remove(folder + "/textures/fifo-set/MYWALLS.DAT");
  ASSERT_EQ(mkfifo((folder + "/textures/fifo-set/MYWALLS.DAT").c_str(), 0600), 0);
  const std::string unreadable = MakeTempDir();
  WriteFile(unreadable + "/levels", "a file where a folder should be");
  const std::vector<CatalogueFolder> folders = {{folder, "installed"}, {unreadable, "your own"}};

  const std::string text = CatalogueText(folders);
  EXPECT_TRUE(HasEntry(text, "fifo", {"(cannot be used: a FIFO, not a regular file)"})) << text;
  EXPECT_TRUE(HasEntry(text, "loop-a", {"(cannot be used: Too many levels of symbolic links)"})) << text;
  EXPECT_TRUE(HasEntry(text, "fifo-set", {"(cannot be used: MYWALLS.DAT: a FIFO, not a regular file)"})) << text;
  EXPECT_TRUE(HasEntry(text, "red\\x1B[31m\\x0Aline", {"Two rooms", "/levels/red\\x1B[31m\\x0Aline.level"})) << text;
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  EXPECT_NE(text.find(unreadable + " (your own; its levels/ cannot be read: Not a directory)"), std::string::npos)
      << text;
  EXPECT_TRUE(HasEntry(text, "fine", {"Two rooms"})) << text;
  EXPECT_EQ(FindLevel("fifo", folders), std::nullopt);
  EXPECT_EQ(FindTextureSet("fifo-set", folders), std::nullopt);

  // An unusable entry does not hide a usable one of its name further on.
  const std::string later = MakeCatalogueFolder({{"fifo", TwoRoomsWith("title Later")}}, {});
  const std::vector<CatalogueEntry> levels = ListLevels({{folder, "installed"}, {later, "beside the program"}});
  const auto fifo =
      std::find_if(levels.begin(), levels.end(), [](const CatalogueEntry& e) { return e.Name == "fifo"; });
  ASSERT_NE(fifo, levels.end());
  EXPECT_EQ(fifo->About, "Later");
}

TEST_F(NamedRunTest, ANameWithControlBytesIsShownEscaped) {
  const RunResult run = Run({"--headless", "--level", "no\x1b[2Jsuch"}, MakeDataDir(true));
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err.rfind("roomwalk: no level named 'no\\x1B[2Jsuch'; this is what there is:\n", 0), 0u) << run.Err;
  const std::string dir = MakeDataDir(true);
  WriteFile(dir + "/bad\nname.level", "roomwalk-level 1\n");
  const RunResult bad = Run({"--headless", "--level", "bad\nname.level"}, dir);
  EXPECT_EQ(bad.ExitCode, 1);
  EXPECT_EQ(bad.Err, "bad\\x0Aname.level:1: the level has no room line\n") << bad.Err;
  WriteFile(dir + "/door\x1b[2J.level", DoorBesideAWall(false));
  const RunResult checked = Run({"--check-level", "door\x1b[2J.level"}, dir);
  EXPECT_EQ(checked.ExitCode, 0) << checked.Err;
  EXPECT_EQ(checked.Err.find('\x1b'), std::string::npos) << checked.Err;
  EXPECT_NE(checked.Err.find("door\\x1B[2J.level:9: warning: room 2 cannot be reached by any walk"), std::string::npos)
      << checked.Err;
  EXPECT_EQ(checked.Out.rfind("door\\x1B[2J.level: 2 rooms", 0), 0u) << checked.Out;
}

}  // namespace

namespace {

TEST_F(NamedRunTest, ANameThatCannotBeUsedSaysWhy) {
  const std::string levels = home_ + "/roomwalk/levels", sets = home_ + "/roomwalk/textures";
  ASSERT_EQ(mkfifo((levels + "/piped.level").c_str(), 0600), 0);
  fs::create_directories(sets + "/piped");
  ASSERT_EQ(mkfifo((sets + "/piped/MYWALLS.DAT").c_str(), 0600), 0);
  WriteFile(sets + "/piped/GAMEPAL.DAT", std::string(768, '\0'));
  const RunResult level = Run({"--headless", "--level", "piped"}, MakeDataDir(true));
  EXPECT_EQ(level.ExitCode, 1);
  EXPECT_EQ(level.Err, "roomwalk: the level named 'piped' is " + levels +
                           "/piped.level (cannot be used: a FIFO, not a regular file)\n");
  const RunResult set = Run({"--headless", "--textures", "piped"}, MakeDataDir(true));
  EXPECT_EQ(set.ExitCode, 1);
  EXPECT_EQ(set.Err, "roomwalk: the texture set named 'piped' is " + sets +
                         "/piped (cannot be used: MYWALLS.DAT: a FIFO, not a regular file)\n");
}

}  // namespace
