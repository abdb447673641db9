#!/usr/bin/env bash
# A second Quartet started on a data folder that a running one holds: it says so, shows the
# stored game and plays on from memory, leaves the first one's store as it was, and does not
# report its play as saved. `prefs get` and `prefs list` read the held store; `prefs set-int` is
# refused with the reason.
#   tests/locked-store-test.sh QUARTET_BINARY
set -uo pipefail

quartet=${1:?usage: locked-store-test.sh QUARTET_BINARY}
work=$(mktemp -d "${TMPDIR:-/tmp}/quartet-lock-XXXXXX")
first=""
cleanup() {
    [[ -n "$first" ]] && kill -KILL "$first" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "locked-store-test: $1" >&2
    exit 1
}

"$quartet" --data-dir "$work" prefs set-int FtueDone 1 || fail "cannot prepare the data folder"
"$quartet" --data-dir "$work" prefs set-int score 70 || fail "cannot prepare the data folder"

# The first run waits a long stretch of game time with the store open (an idle frame is quick:
# an hour of game time passes in well under a second) and is killed once the test is done.
waits=()
for _ in $(seq 1 2000); do waits+=(wait:3600); done
start_first() {
    "$quartet" --data-dir "$work" --seed 1 script "${waits[@]}" >/dev/null 2>"$work/first.err" &
    first=$!
}
start_first
held=""
for _ in $(seq 1 200); do
    # Deleting a key that is not there changes nothing, but needs the store for writing.
    if ! "$quartet" --data-dir "$work" prefs delete no-such-key >/dev/null 2>"$work/probe.err"; then
        held=yes
        break
    fi
    # A probe that opened the store just before the first run did leaves that run in memory:
    # start it again rather than wait for a hold that never comes.
    if grep -q "in use by another running Quartet" "$work/first.err"; then
        kill -KILL "$first" 2>/dev/null
        wait "$first" 2>/dev/null
        start_first
    fi
    sleep 0.05
done
[[ -n "$held" ]] || fail "the first run never held the store"

store="$work/prefs.sqlite3"
expected="quartet: preferences $store are in use by another running Quartet; playing on from what it holds, with changes kept in memory only for this run
quartet script: what was played is not saved: another running Quartet holds $store"
report=$("$quartet" --data-dir "$work" --seed 2 script L U R D 2>"$work/second.err")
code=$?
[[ $code == 1 ]] || fail "the second run exited $code, not 1, though nothing it played was saved"
[[ "$(cat "$work/second.err")" == "$expected" ]] ||
    fail "the second run said \"$(cat "$work/second.err")\", not \"$expected\""
grep -q '"boardSize":4' <<<"$report" || fail "the second run built no board: $report"
# It shows the stored game, not a first run's tutorial.
grep -q '"ftueDone":true' <<<"$report" || fail "the second run did not read the held store: $report"
# The player of the second window is told on screen, not only on stderr.
grep -q '"notice":"ANOTHER QUARTET IS PLAYING ON THIS SAVE: THIS GAME WILL NOT BE SAVED"' <<<"$report" ||
    fail "the second run's screen does not say its game will not be saved: $report"
grep -q '"saved":false' <<<"$report" || fail "the second run's report claims its play was saved: $report"

# Reading works beside the holder; writing is refused and says why.
[[ "$("$quartet" --data-dir "$work" prefs get score 2>/dev/null)" == 70 ]] ||
    fail "prefs get on the held store: $("$quartet" --data-dir "$work" prefs get score 2>&1)"
grep -qP '^FtueDone\t1$' <<<"$("$quartet" --data-dir "$work" prefs list 2>&1)" ||
    fail "prefs list on the held store: $("$quartet" --data-dir "$work" prefs list 2>&1)"
if refused=$("$quartet" --data-dir "$work" prefs set-int score 5 2>&1); then
    fail "prefs set-int on the held store succeeded"
fi
grep -q "another running Quartet holds $store" <<<"$refused" || fail "prefs set-int was refused without the reason: $refused"

{
    kill -KILL "$first"
    wait "$first"
} 2>/dev/null
first=""
[[ "$("$quartet" --data-dir "$work" prefs get score)" == 70 ]] ||
    fail "the held store's score changed: $("$quartet" --data-dir "$work" prefs get score)"
echo "locked-store-test: a second run on a held store showed its game, played from memory and changed nothing"
