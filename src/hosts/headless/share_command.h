// roomwalk --share FILE --site URL: the link that opens a level file on the
// player page of a site served at URL, the level held in the link itself
// (index.html#level=DATA), as the page's own share links are made.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// DATA of a link: the text deflated in the zlib format (what a browser's
// CompressionStream('deflate') reads back) and written in base64url without
// padding. Empty when this build cannot compress.
std::string LevelLinkData(std::string_view text);
bool LevelLinksAvailable();

// The link to page (index.html or edit.html) of the site at `site`, an
// http:// or https:// address of the site's folder; false, with the reason,
// for an address that is none.
bool SiteLink(const std::string& site, const std::string& page, const std::string& data, std::string& link,
              std::string& why);

// Whether the command line is the share command (it starts with --share).
bool IsShareCommand(const std::vector<std::string>& args);

// Prints the link and returns 0; 1 for a level file that does not read (its
// FILE:LINE: message on standard error); 2 for a bad command line, an
// address that is no site's or a build without compression.
int RunShareCommand(const std::vector<std::string>& args);
