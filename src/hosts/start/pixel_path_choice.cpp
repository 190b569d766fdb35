#include "hosts/start/pixel_path_choice.h"

#include <string_view>

bool ChoosePixelPath(const char* asked, PixelPath& path, std::string& error) {
  if (asked == nullptr || *asked == '\0') {
    path = FastestPixelPath();
    return true;
  }
  for (const PixelPath named : {PixelPath::Portable, PixelPath::Avx512Vbmi}) {
    if (std::string_view(asked) != PixelPathName(named)) continue;
    if (!PixelPathRuns(named)) {
      error = std::string(PixelPathVariable) + "=" + asked + ": this CPU cannot run the " + asked + " loops";
      return false;
    }
    path = named;
    return true;
  }
  error = std::string(PixelPathVariable) + "=" + asked + " names no pixel loops (portable or " +
          PixelPathName(PixelPath::Avx512Vbmi) + ")";
  return false;
}
