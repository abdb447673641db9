#!/usr/bin/env bash
# Install test: installs the build into a temporary DESTDIR under a prefix of its own, checks that
# every file lands where the desktop looks for it, validates the menu entry and the metadata, plays
# a copy of the installed tree moved elsewhere (it must use its own assets, not the source tree's),
# and uninstalls the original (only what the install wrote and nobody changed, only from its tree).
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

# The stage sits in a clone-like folder whose path holds pattern characters and a folder named
# like the game, and the prefix is a home's .local whose bin/ was there (empty) before: uninstall
# must remove neither the clone's files nor folders that existed before the install.
installed_files="$(dirname "$0")/../scripts/installed-files"
clone="$work/b[1]/*?/quartet"
mkdir -p "$clone/src" "$clone/empty"
echo 'int main() {}' >"$clone/src/main.cpp"
prefix=/home/quartet/.local
stage="$clone/stage"
root="$stage$prefix"
mkdir -p "$root/bin" "$root/share/icons"
lists="$work/lists"
DESTDIR="$stage" "$installed_files" install "$build" "$prefix" "$lists" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; exit 1; }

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

# An uninstall for another DESTDIR is refused in one line and touches neither tree.
other="$work/other"
mkdir -p "$other$prefix/bin"
echo mine >"$other$prefix/bin/quartet"
if DESTDIR="$other" "$installed_files" uninstall "$prefix" "$lists" >"$work/wrong.out" 2>"$work/wrong.err"; then
    fail "uninstall into another DESTDIR was not refused"
fi
[[ $(wc -l <"$work/wrong.err") == 1 ]] || fail "the refused uninstall said more than one line: $(cat "$work/wrong.err")"
grep -qF "DESTDIR='$stage'" "$work/wrong.err" || fail "the refusal does not name the installed DESTDIR: $(cat "$work/wrong.err")"
[[ "$(cat "$other$prefix/bin/quartet" 2>/dev/null)" == mine ]] || fail "uninstall into another DESTDIR removed its bin/quartet"
[[ -x "$root/bin/quartet" ]] || fail "the refused uninstall removed the real install"

# A level the player replaced stays, is named, and keeps its folders; the rest goes, with the
# game's own folders, but not the folders that were there before nor anything of the clone's.
user_level="$root/share/quartet/Levels/Level 2.json"
echo '{"boardSize": 4, "mine": true}' >"$user_level"
DESTDIR="$stage" "$installed_files" uninstall "$prefix" "$lists" >/dev/null 2>"$work/uninstall.err" ||
    fail "uninstall exited with $?: $(cat "$work/uninstall.err")"
grep -qF "kept $user_level: it was changed after the install" "$work/uninstall.err" ||
    fail "uninstall did not name the kept level: $(cat "$work/uninstall.err")"
[[ "$(find "$root" -type f)" == "$user_level" ]] || fail "uninstall left or removed the wrong files: $(find "$root" -type f)"
[[ ! -e "$root/share/doc/quartet" ]] || fail "uninstall left $prefix/share/doc/quartet behind"
[[ ! -e "$root/share/quartet/sounds" ]] || fail "uninstall left $prefix/share/quartet/sounds behind"
for folder in "$root/bin" "$root/share/icons" "$clone/empty" "$clone/src/main.cpp"; do
    [[ -e "$folder" ]] || fail "uninstall removed $folder, which was there before the install"
done
[[ -z "$(ls -A "$lists")" ]] || fail "uninstall kept its list after removing everything it could"
if DESTDIR="$stage" "$installed_files" uninstall "$prefix" "$lists" 2>/dev/null; then
    fail "a second uninstall found a list"
fi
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
