// The folders of the user's desktop session, found as the XDG base directory
// and user directory conventions say.
#pragma once
#include <string>

// The user's home folder ($HOME, else the password database); empty when unknown.
std::string HomeFolder();

// roomwalk's own data folder: $XDG_DATA_HOME/roomwalk, by default
// ~/.local/share/roomwalk. Empty when there is no home folder.
std::string UserDataFolder();

// roomwalk's cache folder: $XDG_CACHE_HOME/roomwalk, by default
// ~/.cache/roomwalk. Empty when there is no home folder.
std::string UserCacheFolder();

// Where pictures go: the XDG_PICTURES_DIR of user-dirs.dirs when that names an
// existing folder, else the home folder.
std::string UserPicturesFolder();

// The pictures folder as named in the text of a user-dirs.dirs file (its
// XDG_PICTURES_DIR line, "$HOME" replaced); empty when the text names none.
std::string PicturesFolderIn(const std::string& userDirsText, const std::string& home);
