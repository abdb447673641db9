#!/usr/bin/env bash
# Full-disk test: the store on a small file system of its own, a tmpfs mounted in a private mount
# namespace. Many swipes on a 1 MiB disk keep the store's journal within its limit and the run ends
# as a success; on a disk with only a few kilobytes left the run says once that progress is not
# being saved and why, shows it on screen, reports "saved": false and exits with 1; the window on
# that disk exits with 1 too, saying its last progress was not saved.
#   tests/full-disk-test.sh QUARTET_BINARY
# Exits with 77 (skipped), saying why, where no file system can be mounted.
set -uo pipefail

quartet=${1:?usage: full-disk-test.sh QUARTET_BINARY}
quartet=$(realpath "$quartet")

if [[ -z "${QUARTET_FULL_DISK_INSIDE:-}" ]]; then
    if ! unshare -rm true 2>/dev/null; then
        echo "full-disk-test: skipped: no private mount namespace can be made here (unshare -rm failed)"
        exit 77
    fi
    exec unshare -rm env QUARTET_FULL_DISK_INSIDE=1 bash "$0" "$quartet"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quartet-disk-XXXXXX")
disk="$work/disk"
mkdir -p "$disk"
cleanup() {
    umount "$disk" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
if ! mount -t tmpfs -o size=1m tmpfs "$disk" 2>"$work/mount.err"; then
    echo "full-disk-test: skipped: cannot mount a tmpfs here: $(head -n1 "$work/mount.err")"
    exit 77
fi

failures=0
fail() {
    echo "full-disk-test: $1" >&2
    failures=$((failures + 1))
}

steps() { for _ in $(seq 1 "$1"); do printf '%s ' L U R D; done; }

# 1. Room enough for the store, not for an unchecked journal: the journal stays small throughout.
data="$disk/roomy"
"$quartet" --data-dir "$data" prefs set-int FtueDone 1 || { echo "full-disk-test: cannot prepare" >&2; exit 1; }
largest=0
# shellcheck disable=SC2046  # the steps are words
"$quartet" --data-dir "$data" --seed 3 script $(steps 150) >"$work/roomy.json" 2>"$work/roomy.err" &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
    size=$(stat -c %s "$data/prefs.sqlite3-wal" 2>/dev/null || echo 0)
    ((size > largest)) && largest=$size
    sleep 0.01
done
wait "$pid"
status=$?
[[ $status == 0 ]] || fail "600 swipes on a 1 MiB disk ended with status $status: $(head -n1 "$work/roomy.err")"
[[ -s "$work/roomy.err" ]] && fail "600 swipes on a 1 MiB disk complained: $(head -n1 "$work/roomy.err")"
((largest <= 512 * 1024)) || fail "the journal grew to $largest bytes"
rm -rf "$data"

# 2. A disk with a few kilobytes left once the store is made.
data="$disk/full"
"$quartet" --data-dir "$data" prefs set-int FtueDone 1 || { echo "full-disk-test: cannot prepare" >&2; exit 1; }
head -c 16384 /dev/zero >"$disk/reserve"
dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null
rm -f "$disk/reserve"
# shellcheck disable=SC2046
"$quartet" --data-dir "$data" --seed 3 script $(steps 50) >"$work/full.json" 2>"$work/full.err"
status=$?
[[ $status == 1 ]] || fail "a run on a full disk ended with status $status instead of 1"
said=$(grep -c 'progress is not being saved' "$work/full.err")
[[ $said == 1 ]] || fail "a run on a full disk said $said times that progress is not being saved: $(cat "$work/full.err")"
grep -q 'progress is not being saved: cannot write .*prefs.sqlite3 (database or disk is full)' "$work/full.err" ||
    fail "the message does not name the store and the full disk: $(head -n1 "$work/full.err")"
grep -q '"saved":false' "$work/full.json" || fail "the report of a run on a full disk does not say \"saved\": false"
grep -q '"notice":"PROGRESS IS NOT BEING SAVED: DATABASE OR DISK IS FULL"' "$work/full.json" ||
    fail "the screen of a run on a full disk does not say that progress is not being saved"

# 3. The window on the same full disk: its last flush fails, and its exit status says so.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$quartet" --data-dir "$data" --software --frames 30 \
    2>"$work/window.err"
status=$?
if grep -q 'cannot open a window' "$work/window.err"; then
    echo "full-disk-test: the window part is skipped: $(head -n1 "$work/window.err")"
else
    [[ $status == 1 ]] || fail "the window on a full disk ended with status $status instead of 1"
    grep -q 'quitting with the last progress not saved: cannot write .*prefs.sqlite3 (database or disk is full)' \
        "$work/window.err" || fail "the window does not say its last progress was not saved: $(cat "$work/window.err")"
fi

echo "full-disk-test: the journal peaked at $largest bytes on a 1 MiB disk; $failures failures"
((failures == 0))
