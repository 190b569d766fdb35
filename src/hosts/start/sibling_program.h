// Finding one of roomwalk's other programs: beside this program's own file,
// as in a build folder; else where it is installed, relative to this program
// (an installed tree may have moved, as an unpacked package has), and then at
// the configured place.
#pragma once
#include <string>

std::string SiblingProgramPath(const std::string& name, const std::string& relativeDir,
                               const std::string& installedDir);
