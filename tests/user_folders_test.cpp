// The per-user folders of a desktop start, from the environment and the
// user-dirs.dirs file. They belong to the window's program.
#ifdef ROOMWALK_HAVE_SDL
#include "hosts/catalogue/user_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

TEST(UserFoldersTest, PicturesFolderFromUserDirsText) {
  struct Case {
    const char* Text;
    const char* Expected;
  };
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/u/Pictures"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\r\n",
       "/home/u/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/u"},
      {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/u/B"},
      {"# XDG_PICTURES_DIR=\"$HOME/Old\"\n", ""},
      {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},     // relative: not allowed
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},  // not $HOME
      {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},   // not quoted
      {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PicturesFolderIn(c.Text, "/home/u"), c.Expected) << c.Text;
}

// Sets or removes an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserFoldersTest, DataFolderFollowsXdgDataHomeOrTheHomeFolder) {
  struct Case {
    const char* DataHome;
    const char* Expected;
  };
  const Case cases[] = {
      {nullptr, "/home/u/.local/share/roomwalk"},
      {"", "/home/u/.local/share/roomwalk"},
      {"relative/share", "/home/u/.local/share/roomwalk"},  // ignored, as the convention says
      {"/data/u", "/data/u/roomwalk"},
  };
  ScopedEnv home("HOME", "/home/u");
  for (const Case& c : cases) {
    ScopedEnv dataHome("XDG_DATA_HOME", c.DataHome);
    EXPECT_EQ(UserDataFolder(), c.Expected) << (c.DataHome ? c.DataHome : "(unset)");
  }
}

}  // namespace
#endif
