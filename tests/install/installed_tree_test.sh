#!/usr/bin/env bash
# The game installed into a scratch prefix, then moved: it starts headless to the main menu with no
# --assets and misses no file; the notices are there; the desktop entry, the metadata and the manual
# page pass their validators; a binary with no pack beside it names where it looked and exits 1.
#   installed_tree_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/wavelorn-install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
prefix=$scratch/moved
id=org.wavelorn.Wavelorn

for size in 48x48 64x64 128x128 256x256 512x512; do
  [[ -s "$prefix/share/icons/hicolor/$size/apps/$id.png" ]] || fail "no $size icon"
done
[[ -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ]] || fail "no scalable icon"
# Our licence and the notices of what the binary and the pack carry inside them.
notices=$prefix/share/doc/wavelorn/NOTICES
for text in "MIT licence" "SIL OPEN FONT LICENSE Version 1.1" "Chipmunk2D" "Scott Lembcke"; do
  grep -q "$text" "$notices" || fail "the notices lack $text"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" | grep -v ': hint: ' && fail "desktop entry"
appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$id.metainfo.xml" >"$scratch/as.txt" ||
  { cat "$scratch/as.txt"; fail "metainfo"; }
metainfo=$prefix/share/metainfo/$id.metainfo.xml
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "the metainfo names no MIT licence"
grep -q '<release version="[0-9.]*" date="[0-9-]*"' "$metainfo" || fail "a release without a date"
# The desktop game shows no ads and sells nothing: every content attribute is said, and none.
[[ $(grep -c '<content_attribute id=' "$metainfo") -ge 27 ]] || fail "content attributes left unsaid"
! grep '<content_attribute' "$metainfo" | grep -v '>none<' || fail "a content attribute that is not none"
grep -q "^StartupWMClass=$id\$" "$prefix/share/applications/$id.desktop" || fail "the entry's StartupWMClass"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/wavelorn.6" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || fail "manual page: $warnings"

# From somewhere else altogether, so nothing is found by the working folder.
cd "$scratch"
"$prefix/games/wavelorn" --headless --frames 400 --store "$scratch/store.json" --trace "$scratch/trace.jsonl" \
  >"$scratch/out.txt" 2>&1 || { cat "$scratch/out.txt"; fail "the installed game did not run"; }
grep -q '"ev":"scene","name":"MainMenuScene"' "$scratch/trace.jsonl" || fail "no main menu"
if grep -q '"ev":"missing"' "$scratch/trace.jsonl"; then
  grep '"ev":"missing"' "$scratch/trace.jsonl" | head -5
  fail "files missing from the installed pack"
fi
"$prefix/games/wavelorn" --version | grep -qx 'wavelorn [0-9.]*' || fail "--version"

mkdir -p "$scratch/bare/games"
cp "$prefix/games/wavelorn" "$scratch/bare/games/"
set +e
"$scratch/bare/games/wavelorn" --headless --frames 3 >"$scratch/bare.txt" 2>&1
status=$?
set -e
[[ $status -eq 1 ]] || fail "a binary without its pack exited $status"
[[ $(wc -l <"$scratch/bare.txt") -eq 1 ]] && grep -q "$scratch/bare/share/wavelorn" "$scratch/bare.txt" ||
  fail "the message should name where it looked: $(cat "$scratch/bare.txt")"
echo "installed tree: ok"
