#!/usr/bin/env bash
# Install test: installs the build into a temporary DESTDIR under a prefix of its own, checks that
# every file lands where the desktop looks for it, validates the menu entry and the metadata, plays
# a copy of the installed tree moved elsewhere (it must use its own assets, not the source tree's),
# and uninstalls the original.
#
#   tests/install-test.sh BUILD_DIR VERSION APP_ID
set -euo pipefail

build=${1:?usage: install-test.sh BUILD_DIR VERSION APP_ID}
version=${2:?usage: install-test.sh BUILD_DIR VERSION APP_ID}
app_id=${3:?usage: install-test.sh BUILD_DIR VERSION APP_ID}

work=$(mktemp -d "${TMPDIR:-/tmp}/quartet-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "install-test: $*" >&2
    failures=$((failures + 1))
}

prefix=/opt/quartet-test
DESTDIR="$work/stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log" >&2; exit 1; }
root="$work/stage$prefix"

expected=(bin/quartet share/quartet/GameConfig.json "share/quartet/Levels/Level 1.json"
    share/quartet/fonts/Comfortaa-Bold.ttf share/quartet/sounds/swipe.wav
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$app_id.svg" share/man/man6/quartet.6.gz
    share/doc/quartet/copyright share/doc/quartet/changelog.gz)
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for file in "${expected[@]}"; do
    [[ -s "$root/$file" ]] || fail "$prefix/$file was not installed"
done
[[ -x "$root/bin/quartet" ]] || fail "$prefix/bin/quartet is not executable"
# The PNG header holds the picture's width at bytes 16-19.
for size in 16 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    width=$(od -An -tu1 -j16 -N4 "$icon" 2>/dev/null | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
    [[ "$width" == "$size" ]] || fail "the ${size}x${size} icon is ${width:-not a PNG} pixels wide"
done

for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/share/applications/$app_id.desktop" ||
        fail "the desktop file does not validate"
    grep -qx 'Exec=quartet' "$root/share/applications/$app_id.desktop" || fail "the desktop file does not start quartet"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/share/metainfo/$app_id.metainfo.xml" ||
        fail "the metainfo does not validate"
    grep -q "<release version=\"$version\"" "$root/share/metainfo/$app_id.metainfo.xml" ||
        fail "the metainfo has no release $version"
fi
# The metadata's screenshots are the ones in docs/screenshots, published under the web address.
shots=$(grep -o 'screenshots/[^<]*\.png</image>' "$root/share/metainfo/$app_id.metainfo.xml" | sed 's|</image>||')
[[ -n "$shots" ]] || fail "the metainfo shows no screenshot"
for shot in $shots; do
    [[ -f "$(dirname "$0")/../docs/$shot" ]] || fail "the metainfo shows $shot, which is not in docs/screenshots"
done

# Moved after installing, the program still finds its data from its own folder. Its first level is
# made 5 cells wide (the bundled one is 4), so a program that read the source tree would show it.
moved="$work/moved"
cp -a "$root" "$moved"

# make uninstall removes every installed file and the game's own folders, from its copy of the list.
cp "$build/install_manifest.txt" "$work/installed-files.txt"
DESTDIR="$work/stage" cmake -DMANIFEST="$work/installed-files.txt" -P "$(dirname "$0")/../cmake/Uninstall.cmake" >/dev/null ||
    fail "uninstall exited with $?"
left=$(find "$root" -type f | head -3)
[[ -z "$left" ]] || fail "uninstall left files behind: $left"
[[ ! -e "$root/share/quartet" ]] || fail "uninstall left $prefix/share/quartet behind"
quartet="$moved/bin/quartet"
level="$moved/share/quartet/Levels/Level 1.json"
python3 - "$level" <<'EOF'
import json, sys
level = json.load(open(sys.argv[1]))
level["boardSize"] = 5
json.dump(level, open(sys.argv[1], "w"))
EOF

out=$("$quartet" --version) || fail "--version exited with $?"
[[ "$out" == "quartet $version" ]] || fail "--version printed '$out', not 'quartet $version'"

data="$work/data"
"$quartet" prefs --data-dir "$data" set-int FtueDone 1 || fail "prefs set-int exited with $?"
out=$("$quartet" script --data-dir "$data" --seed 7 L R) || fail "script L R exited with $?"
grep -q '"boardSize":5' <<<"$out" || fail "the moved program did not play its own level file: $out"
grep -q '"ignored":\[\]' <<<"$out" || fail "the moved program ignored a swipe: $out"

# --levels still replaces the installed levels.
levels="$work/levels"
mkdir "$levels"
sed 's/"boardSize": *5/"boardSize":6/' "$level" >"$levels/Level 1.json"
out=$("$quartet" script --levels "$levels" --data-dir "$data" --seed 7 L) || fail "script --levels exited with $?"
grep -q '"boardSize":6' <<<"$out" || fail "--levels did not replace the installed levels: $out"

shot="$work/shot.png"
"$quartet" --screenshot "$shot" --frames 5 --size 270x480 --seed 7 R >/dev/null || fail "--screenshot exited with $?"
[[ "$(head -c 8 "$shot" 2>/dev/null | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] ||
    fail "--screenshot wrote no PNG file"

if ((failures > 0)); then
    echo "install-test: $failures problem(s)" >&2
    exit 1
fi
echo "install-test: installed under $prefix, moved, validated and played"
