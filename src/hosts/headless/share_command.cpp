#include "hosts/headless/share_command.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#ifdef ROOMWALK_HAVE_ZLIB
#include <zlib.h>
#endif

#include "platform/exit_codes.h"
#include "world/level.h"
#include "world/level_file.h"

namespace {

constexpr const char* CommandUsage = "roomwalk: use --share FILE.level --site URL (see roomwalk --help)";

std::string Base64Url(const unsigned char* bytes, size_t size) {
  static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  out.reserve((size * 4 + 2) / 3);
  for (size_t i = 0; i < size; i += 3) {
    const uint32_t n = static_cast<uint32_t>(bytes[i]) << 16 | (i + 1 < size ? bytes[i + 1] << 8 : 0) |
                       (i + 2 < size ? bytes[i + 2] : 0);
    const size_t digits = size - i >= 3 ? 4 : size - i + 1;  // no padding
    for (size_t k = 0; k < digits; ++k) out += Digits[n >> (18 - 6 * k) & 63];
  }
  return out;
}

// --name VALUE or --name=VALUE at args[i]; false when args[i] is not that option.
bool Option(const std::vector<std::string>& args, size_t& i, const std::string& name, std::string& value) {
  const std::string& arg = args[i];
  if (arg.rfind(name + "=", 0) == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  if (arg != name) return false;
  value = i + 1 < args.size() ? args[++i] : "";
  return true;
}

}  // namespace

#ifdef ROOMWALK_HAVE_ZLIB
bool LevelLinksAvailable() { return true; }

std::string LevelLinkData(std::string_view text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::vector<Bytef> packed(size);
  if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return "";
  return Base64Url(packed.data(), size);
}
#else
bool LevelLinksAvailable() { return false; }
std::string LevelLinkData(std::string_view) { return ""; }
#endif

bool SiteLink(const std::string& site, const std::string& page, const std::string& data, std::string& link,
              std::string& why) {
  const bool web = site.rfind("http://", 0) == 0 || site.rfind("https://", 0) == 0;
  const size_t host = site.find("://") + 3;
  if (!web || host >= site.size() || site[host] == '/') {
    why = "an http:// or https:// address of the site's folder, like https://example.org/roomwalk/";
    return false;
  }
  if (site.find_first_of("?# \t") != std::string::npos) {
    why = "the site's folder alone, without a query, a fragment or spaces";
    return false;
  }
  // The folder of an address that names one of the site's pages.
  std::string folder = site;
  for (const char* name : {"index.html", "edit.html"})
    if (folder.size() > std::string(name).size() && folder.ends_with(std::string("/") + name))
      folder.resize(folder.size() - std::string(name).size());
  if (!folder.ends_with("/")) folder += "/";
  link = folder + page + "#level=" + data;
  return true;
}

bool IsShareCommand(const std::vector<std::string>& args) {
  // Wherever it stands among the options, as the other commands.
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg.rfind("--share", 0) == 0) return true;
  }
  return false;
}

int RunShareCommand(const std::vector<std::string>& args) {
  std::string file, site;
  bool fileGiven = false, siteGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string value;
    if (Option(args, i, "--share", value) && !fileGiven) {
      file = value;
      fileGiven = true;
    } else if (Option(args, i, "--site", value) && !siteGiven) {
      site = value;
      siteGiven = true;
    } else {
      std::fprintf(stderr, "%s\n", CommandUsage);
      return UsageErrorCode;
    }
  }
  if (file.empty() || !siteGiven) {
    std::fprintf(stderr, "%s\n", CommandUsage);
    return UsageErrorCode;
  }
  std::string link, why;
  if (!SiteLink(site, "index.html", "", link, why)) {
    std::fprintf(stderr, "roomwalk: --site needs %s (got '%s')\n", why.c_str(), site.c_str());
    return UsageErrorCode;
  }
  if (!LevelLinksAvailable()) {
    std::fprintf(stderr, "roomwalk: --share: this build has no compression (it was built without zlib)\n");
    return UsageErrorCode;
  }
  std::string text;
  LevelError error;
  Level level;
  if (!ReadLevelText(file, text, error) || !ReadLevel(text, file, level, error)) {
    std::fprintf(stderr, "%s\n", error.Text().c_str());
    return DataFileErrorCode;
  }
  SiteLink(site, "index.html", LevelLinkData(text), link, why);
  std::printf("%s\n", link.c_str());
  return NormalExitCode;
}
