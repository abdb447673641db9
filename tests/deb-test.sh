#!/usr/bin/env bash
# Package test: builds the Debian package with CPack, checks its control data (dependencies from
# the shared libraries, no maintainer scripts) and its files, plays the program unpacked from it,
# asks apt whether it would install, and runs lintian where it is installed: errors, and warnings
# not listed with their reason in LINTIAN_ACCEPTED, fail.
#
#   tests/deb-test.sh BUILD_DIR VERSION LINTIAN_ACCEPTED
set -euo pipefail

build=${1:?usage: deb-test.sh BUILD_DIR VERSION LINTIAN_ACCEPTED}
version=${2:?usage: deb-test.sh BUILD_DIR VERSION LINTIAN_ACCEPTED}
accepted=${3:?usage: deb-test.sh BUILD_DIR VERSION LINTIAN_ACCEPTED}

work=$(mktemp -d "${TMPDIR:-/tmp}/quartet-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "deb-test: $*" >&2
    failures=$((failures + 1))
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
debs=("$work"/quartet_"$version"_*.deb)
[[ -f "${debs[0]}" ]] || { echo "deb-test: cpack made no quartet_${version}_*.deb" >&2; ls "$work" >&2; exit 1; }
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2 libsdl2-ttf libsdl2-mixer libsdl2-image libsqlite3 libc6 fonts-comfortaa; do
    grep -Eq "(^|, )$library(-[0-9.]+)*( \(|,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
[[ "$(dpkg-deb -f "$deb" Section)" == games ]] || fail "the package is not in the games section"

control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[[ "$control" == "control md5sums " ]] || fail "the control archive holds more than control and md5sums: $control"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/games/quartet ./usr/share/quartet/GameConfig.json ./usr/share/man/man6/quartet.6.gz \
    ./usr/share/doc/quartet/copyright ./usr/share/doc/quartet/changelog.gz; do
    grep -qx -- "$file" <<<"$files" || fail "the package lacks $file"
done
grep -q '^\./usr/share/applications/.*\.desktop$' <<<"$files" || fail "the package has no menu entry"
# Debian's games live in /usr/games; the font comes from fonts-comfortaa instead of a second copy.
! grep -q '^\./usr/bin/\|^\./usr/share/quartet/fonts/' <<<"$files" ||
    fail "the package holds a program in /usr/bin or a copy of the font"
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$files" || fail "the package has no metainfo"

# Unpacked anywhere, the packaged program plays from its own data.
dpkg-deb -x "$deb" "$work/root"
out=$("$work/root/usr/games/quartet" script --seed 3 L) || fail "the packaged program's script exited with $?"
grep -q '"level":1' <<<"$out" || fail "the packaged program found no level: $out"

if command -v apt-get >/dev/null; then
    apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log" >&2; fail "apt would not install the package"; }
fi

if command -v lintian >/dev/null; then
    suppress=()
    tags=$({ grep -Eo '^[a-z0-9][a-z0-9.+-]*' "$accepted" || true; } | paste -sd, -)
    [[ -z "$tags" ]] || suppress=(--suppress-tags "$tags")
    if ! lintian --fail-on error,warning "${suppress[@]}" "$deb" >"$work/lintian.log" 2>&1; then
        cat "$work/lintian.log" >&2
        fail "lintian found errors or warnings not accepted in $accepted"
    fi
else
    echo "deb-test: lintian is not installed; the package was not linted"
fi

if ((failures > 0)); then
    echo "deb-test: $failures problem(s)" >&2
    exit 1
fi
echo "deb-test: $(basename "$deb") built, checked and played"
