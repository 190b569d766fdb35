#!/usr/bin/env bash
# The bash completion of the three programs, with the build's programs first
# in the PATH: options from each --help, levels and sets from --list, the
# words of --scaling and of roomwalk-textures.
#   completion_test.sh COMPLETION_FILE BUILD_DIR
set -uo pipefail
completion=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
programs=$(cd "$2" && pwd)
PATH=$programs:$PATH
export PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export HOME=$work XDG_DATA_HOME=$work/data  # the build's levels and sets only
# shellcheck source=/dev/null
source "$completion"
failures=0
# offers WORD... -- EXPECTED...: completing the last word offers each one expected.
offers() {
  local words=() function
  while [ "$1" != -- ]; do words+=("$1"); shift; done
  shift
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  function=$(complete -p "${words[0]}" | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
  "$function"
  for expected in "$@"; do
    printf '%s\n' "${COMPREPLY[@]}" | grep -qx -- "$expected" ||
      { echo "FAIL: '${words[*]}' offers no $expected: ${COMPREPLY[*]}" >&2; failures=$((failures + 1)); }
  done
}
offers roomwalk --le -- --level
offers roomwalk --h -- --headless --help
offers roomwalk "" "--no-" -- --no-aspect --no-config --no-mouse
offers roomwalk --level "" -- builtin tower octagon-court
offers roomwalk --headless --level t -- tower
offers roomwalk --textures "" -- classic
offers roomwalk --scaling s -- sharp smooth
offers roomwalk-makedata --v -- --version
offers roomwalk-makedata - -- --pictures --help
if [ -x "$programs/roomwalk-textures" ]; then  # built with the texture tool
  offers roomwalk-textures "" -- pack unpack
  offers roomwalk-textures --ve -- --version
  offers roomwalk --textures c -- classic courtyard
fi
offers roomwalk-sounds "" -- list replace remove
offers roomwalk-sounds replace . l -- landing lift-hum
offers roomwalk-sounds --v -- --version
mkdir -p levels.d && touch mine.level other.txt
offers roomwalk --level m -- mine.level
COMP_WORDS=(roomwalk --level o)
COMP_CWORD=2
_roomwalk
printf '%s\n' "${COMPREPLY[@]}" | grep -qx other.txt &&
  { echo "FAIL: --level offers a file that is no level" >&2; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "the completion offers the options, levels and sets"
exit $((failures > 0))
