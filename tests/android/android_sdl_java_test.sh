#!/usr/bin/env bash
# scripts/android-sdl-java takes SDL's Java classes from an SDL source tree of the desktop's SDL
# version only, and says why when Debian's source package has none.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(dpkg-query -W -f='${Version}' libsdl2-dev)
version=${version%%+*}
version=${version%%-*}
IFS=. read -r major minor patch <<<"$version"

# An SDL tree with one class of its own under android-project, at a version.
tree() {
  local dir=$1 v_major=$2 v_minor=$3 v_patch=$4
  mkdir -p "$dir/include" "$dir/android-project/app/src/main/java/org/libsdl/app"
  printf '#define SDL_MAJOR_VERSION   %s\n#define SDL_MINOR_VERSION   %s\n#define SDL_PATCHLEVEL      %s\n' \
    "$v_major" "$v_minor" "$v_patch" >"$dir/include/SDL_version.h"
  echo 'package org.libsdl.app; class Marker {}' >"$dir/android-project/app/src/main/java/org/libsdl/app/Marker.java"
}
tree "$work/same" "$major" "$minor" "$patch"
tree "$work/other" "$major" "$((minor + 1))" 0

failures=0
fail() {
  echo "android-sdl-java: $*" >&2
  failures=$((failures + 1))
}

"$root/scripts/android-sdl-java" "$work/out" "$work/same" >/dev/null || fail "refused a tree of the desktop's version"
[[ -f "$work/out/org/libsdl/app/Marker.java" ]] || fail "did not copy the classes"

if "$root/scripts/android-sdl-java" "$work/out2" "$work/other" 2>"$work/err"; then fail "took another version"; fi
grep -q "the desktop's is $version" "$work/err" || fail "did not name the versions: $(cat "$work/err")"
[[ ! -e "$work/out2" ]] || fail "wrote classes of another version"

if "$root/scripts/android-sdl-java" "$work/out3" 2>"$work/err"; then
  # A Debian source that carries android-project is fine too.
  [[ -d "$work/out3/org/libsdl/app" ]] || fail "said yes but copied nothing"
else
  grep -q 'leaves out android-project' "$work/err" || fail "failed without saying why: $(cat "$work/err")"
fi

if ((failures > 0)); then exit 1; fi
echo "SDL's Java classes come from a tree of the desktop's SDL version only"
