#!/usr/bin/env bash
# The software centre's entry: AppStream's validator, pedantic, passes it
# (without the network, which a build has not: its addresses are not
# fetched); each screenshot is a picture in docs/ of the size it states; its
# release is the version and date of the changelog's newest entry; and it
# launches the menu entry that the build makes.
#   metainfo_test.sh SOURCE_DIR METAINFO.xml DESKTOP_ENTRY VERSION
set -euo pipefail
top=$1 metainfo=$2 entry=$3 version=$4
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
appstreamcli validate --pedantic --no-net "$metainfo" > /tmp/metainfo.$$ 2>&1 ||
  fail "appstreamcli validate --pedantic: $(cat /tmp/metainfo.$$)"
rm -f /tmp/metainfo.$$
while read -r width height url; do
  picture=$top/docs/$(basename "$url")
  [ -f "$picture" ] || { fail "the screenshot $url is not in docs/"; continue; }
  size=$(file -b "$picture" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p')
  [ "$size" = "$width $height" ] || fail "$picture is $size, not $width x $height as the entry says"
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*|\1 \2 \3|p' "$metainfo")
grep -q '<image ' "$metainfo" || fail "no screenshot"
date=$(sed -n '0,/^ -- /s/^ -- .*, \([0-9]*\) \([A-Z][a-z]*\) \([0-9]*\) .*/\1 \2 \3/p' "$top/packaging/changelog")
expected=$(date -u -d "$date" +%Y-%m-%d)
grep -q "<release version=\"$version\" date=\"$expected\"/>" "$metainfo" ||
  fail "the release is not $version of $expected: $(grep '<release ' "$metainfo")"
launched=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ "$launched" = "$(basename "$entry")" ] || fail "it launches $launched, not $(basename "$entry")"
[ "$failures" -eq 0 ] && echo "the AppStream entry validates and shows what docs/ holds"
exit $((failures > 0))
