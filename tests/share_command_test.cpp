// roomwalk --share FILE --site URL: the link holds the level's text, deflated
// in the zlib format and written in base64url, after the site's index.html.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef ROOMWALK_HAVE_ZLIB
#include <zlib.h>
#endif

#include "hosts/headless/share_command.h"
#include "recorded_walk.h"
#include "test_support.h"

namespace {

#ifdef ROOMWALK_HAVE_ZLIB
// DATA read back as the page reads it: base64url, then inflated.
std::string Inflated(const std::string& data) {
  static const std::string Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::vector<unsigned char> bytes;
  uint32_t bits = 0;
  int count = 0;
  for (const char c : data) {
    const size_t digit = Digits.find(c);
    if (digit == std::string::npos) return "not base64url: " + std::string(1, c);
    bits = bits << 6 | static_cast<uint32_t>(digit);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<unsigned char>(bits >> count));
    }
  }
  std::string text(1 << 20, '\0');
  uLongf size = static_cast<uLongf>(text.size());
  if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK)
    return "not a zlib stream";
  text.resize(size);
  return text;
}

TEST(ShareLink, HoldsTheLevelsTextDeflated) {
  for (const char* name : {"levels/builtin.level", "tests/levels/side-room.level"}) {
    const std::string text = ReadFile(SourcePath(name));
    const std::string data = LevelLinkData(text);
    EXPECT_EQ(text, Inflated(data)) << name;
    EXPECT_LT(data.size(), text.size()) << name << " is deflated";
  }
  // Every length of the last group of base64url digits, without padding.
  for (const std::string text : {"", "r", "ro", "roo", "room"}) EXPECT_EQ(text, Inflated(LevelLinkData(text)));
}
#endif

TEST(ShareLink, FollowsTheSitesFolder) {
  const struct {
    const char* Site;
    const char* Link;  // empty: refused
  } cases[] = {
      {"https://example.org/roomwalk/", "https://example.org/roomwalk/index.html#level=DATA"},
      {"https://example.org/roomwalk", "https://example.org/roomwalk/index.html#level=DATA"},
      {"http://127.0.0.1:8035", "http://127.0.0.1:8035/index.html#level=DATA"},
      {"https://example.org/roomwalk/index.html", "https://example.org/roomwalk/index.html#level=DATA"},
      {"https://example.org/edit.html", "https://example.org/index.html#level=DATA"},
      {"example.org/roomwalk", ""},
      {"ftp://example.org/", ""},
      {"https://", ""},
      {"https:///roomwalk", ""},
      {"https://example.org/?level=x", ""},
      {"https://example.org/#level=x", ""},
      {"https://example.org/my site/", ""},
  };
  for (const auto& c : cases) {
    std::string link, why;
    const bool made = SiteLink(c.Site, "index.html", "DATA", link, why);
    EXPECT_EQ(*c.Link != '\0', made) << c.Site << ": " << why;
    if (made) {
      EXPECT_EQ(c.Link, link) << c.Site;
    } else {
      EXPECT_FALSE(why.empty()) << c.Site;
    }
  }
}

TEST(ShareCommand, PrintsTheLinkAloneOrSaysWhyNot) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/side.level", ReadFile(SourcePath("tests/levels/side-room.level")));
  WriteFile(dir + "/broken.level", ReadFile(SourcePath("tests/web/broken.level")));
  const RunResult made = RunRoomwalk({"--share", "side.level", "--site", "https://example.org/rw/"}, dir);
  if (LevelLinksAvailable()) {
    EXPECT_EQ(0, made.ExitCode) << made.Err;
    EXPECT_EQ("https://example.org/rw/index.html#level=" + LevelLinkData(ReadFile(dir + "/side.level")) + "\n",
              made.Out);
    EXPECT_EQ("", made.Err);
  }
  const struct {
    std::vector<std::string> Args;
    int Code;
    const char* Says;
  } refusals[] = {
      {{"--share", "side.level"}, 2, "roomwalk: use --share FILE.level --site URL"},
      {{"--share", "side.level", "--site"}, 2, "roomwalk: --site needs an http:// or https:// address"},
      {{"--share", "side.level", "--site", "x", "--frames", "3"}, 2, "roomwalk: use --share FILE.level --site URL"},
      {{"--share=side.level", "--site=ftp://x/"}, 2, "roomwalk: --site needs an http:// or https:// address"},
      {{"--share", "missing.level", "--site", "https://example.org/"}, 1, "missing.level"},
      {{"--share", "broken.level", "--site", "https://example.org/"}, 1, "broken.level:9: "},
  };
  for (const auto& r : refusals) {
    const RunResult run = RunRoomwalk(r.Args, dir);
    EXPECT_EQ(r.Code, run.ExitCode) << r.Says;
    EXPECT_EQ(0u, run.Err.find(r.Says)) << run.Err;
    EXPECT_EQ("", run.Out) << r.Says;
  }
}

}  // namespace
