// The settings file on odd files and with more than one writer: what cannot
// be read whole is neither waited on nor replaced, links and modes are kept,
// writers take turns, and a killed writer's temporary goes.
#ifdef ROOMWALK_HAVE_SDL
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "hosts/window/settings_file.h"
#include "hosts/window/window_options.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// Puts the settings file through conditions that depend on the operating system: special files,
// permissions, links, several processes and a read-only folder. The steps that could hang or that
// change the rights of the process run in a child, which reports through its exit code, as a
// failed check there would not reach the parent's test result. After most updates the folder is
// listed as well, since a correct file with a temporary left beside it is still a failure. Repeat
// builds the text for the oversized file.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. A path that stat
// cannot reach gives -1, which no mode equals.
int ModeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // A directory iterator has no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

// Each file that cannot be read whole: the start warns once, in one line,
// runs on with the command line's options and saves nothing; a write-back
// leaves the file as it is. Each runs in a child that is given a minute:
// reading a FIFO or /dev/zero to its end would never return.
TEST(SettingsWriteBackTest, AFileThatCannotBeReadWholeIsNeitherWaitedOnNorReplaced) {
  struct Case {
    std::string Name;
    // Called in the parent with an empty folder, before the child starts. The device case ignores
    // the folder and names an existing path.
    std::function<std::string(const std::string& dir)> Make;  // the file's path
    std::string Reason;
    // The child must give up root first, because root can read a file whatever its mode.
    bool AnotherUser = false;
  };
  // The line has 10 bytes, so this makes 1100000, just above the limit of 1048576.
  const std::string big = Repeat("scale = 2\n", 110000);  // over 1 MiB
  const Case cases[] = {
      {"fifo",
       [](const std::string& dir) {
         mkfifo((dir + "/roomwalk.conf").c_str(), 0644);
         return dir + "/roomwalk.conf";
       },
       "Not a regular file"},
      {"device", [](const std::string&) { return std::string("/dev/zero"); }, "Not a regular file"},
      {"too large",
       [&big](const std::string& dir) {
         WriteFile(dir + "/roomwalk.conf", big);
         return dir + "/roomwalk.conf";
       },
       "larger than the 1 MiB allowed"},
      {"not permitted",
       [](const std::string& dir) {
         WriteFile(dir + "/roomwalk.conf", "scale = 3\n");
         // Run as root, the child becomes another user, and 0600 shuts that user out. Otherwise
         // the child is still the owner, and only mode 0 keeps it from reading.
         chmod((dir + "/roomwalk.conf").c_str(), geteuid() == 0 ? 0600 : 0);
         chmod(dir.c_str(), 0777);  // another user may still write in the folder
         return dir + "/roomwalk.conf";
       },
       "Permission denied", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string dir = MakeTempDir();
    const std::string path = c.Make(dir);
    // Read only where that is possible: the FIFO and the device would block or never end, and the
    // file without permission may be closed to this process too.
    const std::string before = fs::is_regular_file(path) && c.Name != "not permitted" ? ReadFile(path) : "";
    const int code = RunInChild([&] {
      std::string why;
      if (c.AnotherUser && !DropRoot(why)) return 10;
      WindowOptions options;
      std::string error;
      std::ostringstream warnings;
      if (!LoadWindowOptions({"--config", path, "--scale=4"}, options, error, warnings)) return 11;
      const std::string expected = "roomwalk: " + path + ": cannot be read: " + c.Reason +
                                   "; it is left as it is, and the window's settings are not saved\n";
      if (warnings.str() != expected) {
        std::fprintf(stderr, "warned:\n%s", warnings.str().c_str());
        return 12;
      }
      // The empty SettingsPath is what keeps the window from saving later. The command line's
      // scale must still have arrived.
      if (options.Scale != 4 || !options.SettingsPath.empty()) return 13;
      if (path == "/dev/zero") return 0;  // a device is no file to replace, whatever happens
      // Called directly, past the empty SettingsPath, so the update has to refuse on its own
      // account.
      if (UpdateSettingsFile(path, {{"fullscreen", "true"}}, error)) return 14;
      // Comparing with 0 asks that the message begins with this text; what follows the reason is
      // left open.
      if (error.find(path + " is left as it is: it cannot be read whole (" + c.Reason) != 0) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 15;
      }
      return 0;
    });
    EXPECT_EQ(code, 0) << "-1: it hung; 10 and up: the check in the child that failed";
    if (c.Name == "fifo") {
      EXPECT_TRUE(fs::is_fifo(path));
    } else if (c.Name == "not permitted") {
      // The mode may be 0, so the owner's access is given back before the content is compared.
      chmod(path.c_str(), 0600);
      EXPECT_EQ(ReadFile(path), "scale = 3\n");
    } else if (path != "/dev/zero") {
      EXPECT_EQ(ReadFile(path), before);
    }
    if (path != "/dev/zero") {
      EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"roomwalk.conf"});
    }
  }
}

TEST(SettingsWriteBackTest, ManyBadLinesAreReadInOnePassAndSummedUp) {
  const std::string dir = MakeTempDir();
  std::string text = "scale = 3\n";
  for (int i = 0; i < 25000; ++i) text += "nonsense\nwings = 3\n";
  text += "fullscreen = true\n";
  WriteFile(dir + "/s.conf", text);
  WindowOptions options;
  std::string error;
  std::ostringstream warnings;
  ASSERT_TRUE(LoadWindowOptions({"--config", dir + "/s.conf"}, options, error, warnings)) << error;
  EXPECT_EQ(options.Scale, 3);
  EXPECT_TRUE(options.Fullscreen) << "the settings after the bad lines still count";
  const std::string f = "roomwalk: " + dir + "/s.conf";
  EXPECT_EQ(warnings.str(),
            f + ":2: not a setting (a setting is a line name = value)\n" + f + ":3: unknown setting 'wings'\n" + f +
                ":4: not a setting (a setting is a line name = value)\n" + f + ":5: unknown setting 'wings'\n" + f +
                ":6: not a setting (a setting is a line name = value)\n" + f +
                ": and 49995 more lines that are not settings of the window\n");
}

TEST(SettingsWriteBackTest, ALinkIsWrittenThroughToItsTargetWhoseModeIsKept) {
  const std::string dir = MakeTempDir();
  fs::create_directories(dir + "/real");
  fs::create_directories(dir + "/config");
  WriteFile(dir + "/real/mine.conf", "scale = 2\n");
  chmod((dir + "/real/mine.conf").c_str(), 0600);
  // A relative target counts from the link's own folder, config, and not from the working
  // directory.
  fs::create_symlink("../real/mine.conf", dir + "/config/roomwalk.conf");
  std::string error;
  ASSERT_TRUE(UpdateSettingsFile(dir + "/config/roomwalk.conf", {{"fullscreen", "true"}}, error)) << error;
  // Renaming a new file over the link's path would have turned the link into a plain file and left
  // the real one unchanged.
  EXPECT_TRUE(fs::is_symlink(dir + "/config/roomwalk.conf"));
  EXPECT_EQ(ReadFile(dir + "/real/mine.conf"), "scale = 2\nfullscreen = true\n");
  // A newly made file would get its mode from the defaults, so 0600 here means the old mode was
  // carried over.
  EXPECT_EQ(ModeOf(dir + "/real/mine.conf"), 0600);
  EXPECT_EQ(FilesIn(dir + "/real"), std::vector<std::string>{"mine.conf"});
  EXPECT_EQ(FilesIn(dir + "/config"), std::vector<std::string>{"roomwalk.conf"});

  // A link to a file not made yet makes it where the link points.
  fs::create_symlink("../real/new.conf", dir + "/config/new.conf");
  ASSERT_TRUE(UpdateSettingsFile(dir + "/config/new.conf", {{"scale", "3"}}, error)) << error;
  EXPECT_TRUE(fs::is_symlink(dir + "/config/new.conf"));
  EXPECT_EQ(ReadFile(dir + "/real/new.conf"), "scale = 3\n");
}

// Two windows on one file, each saving its own changes again and again:
// none is lost.
TEST(SettingsWriteBackTest, WritersTakeTurnsAndKeepEachOthersChanges) {
  const std::string dir = MakeTempDir();
  const std::string path = dir + "/roomwalk.conf";
  WriteFile(path, "# mine\n");
  constexpr int Writers = 4, Saves = 40;
  std::vector<pid_t> children;
  for (int w = 0; w < Writers; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      std::string error;
      for (int i = 0; i < Saves; ++i)
        if (!UpdateSettingsFile(path, {{"writer" + std::to_string(w), std::to_string(i)}}, error)) _exit(1);
      _exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string expected = "# mine\n";
  const std::string text = ReadFile(path);
  for (int w = 0; w < Writers; ++w)
    EXPECT_NE(text.find("writer" + std::to_string(w) + " = " + std::to_string(Saves - 1) + "\n"), std::string::npos)
        << text;
  EXPECT_EQ(text.rfind("# mine\n", 0), 0u);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), Writers + 1) << text;
  EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"roomwalk.conf"});
}

TEST(SettingsWriteBackTest, TheTemporariesOfKilledWritersAreRemoved) {
  const std::string dir = MakeTempDir();
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  // Collecting the child matters: until then its process id still exists, and the writer would
  // seem to be alive.
  waitpid(dead, nullptr, 0);
  const std::string stale = "roomwalk.conf.new-" + std::to_string(dead);
  // The parent of the test process is running, so a temporary with its id must be left alone.
  const std::string running = "roomwalk.conf.new-" + std::to_string(getppid());
  // The id is dead, but the temporary belongs to another settings file and must stay as well.
  const std::string other = "other.conf.new-" + std::to_string(dead);
  for (const std::string& name : {stale, running, other}) WriteFile(dir + "/" + name, "half");
  std::string error;
  ASSERT_TRUE(UpdateSettingsFile(dir + "/roomwalk.conf", {{"scale", "2"}}, error)) << error;
  std::vector<std::string> left{"other.conf.new-" + std::to_string(dead), "roomwalk.conf", running};
  // The order depends on the ids, so the expected list is sorted the same way as FilesIn sorts.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(FilesIn(dir), left) << "only the dead writer's temporary of this file goes";
}

TEST(SettingsWriteBackTest, AFolderOnAReadOnlyFileSystemIsNamedSo) {
  const std::string dir = MakeTempDir();
  const int code = RunInChild([&] {
    std::string why;
    if (!MakeFolderReadOnly(dir, why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return 10;
    }
    std::string error;
    if (UpdateSettingsFile(dir + "/config/roomwalk/roomwalk.conf", {{"scale", "2"}}, error)) return 11;
    const std::string expected = "cannot make the folder " + dir + "/config/roomwalk: Read-only file system";
    if (error != expected) {
      std::fprintf(stderr, "error: %s\n", error.c_str());
      return 12;
    }
    return 0;
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
#endif
