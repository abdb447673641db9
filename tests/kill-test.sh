#!/usr/bin/env bash
# Kill test: runs the headless player on a data folder, kills it with SIGKILL at a random moment,
# then checks what a player would find at the next start: the store opens on disk without being
# called damaged, holds either no board or a whole one, every stored cell is in the form the game
# writes and reads back without a problem, and the stored board and score are those of one rest
# point the killed run logged (--rest-log): a board and its score when a turn was over, so a turn's
# blasts are scored with the board they leave, and none is ever scored twice. The best score is
# never below the score.
# Then the window is ended by SIGTERM, SIGHUP and SIGQUIT: each quits cleanly (exit 0) and leaves a
# sound store (skipped where no window can be opened, even with SDL's dummy video driver).
#
#   tests/kill-test.sh QUARTET_BINARY
#   QUARTET_KILL_RUNS  number of killed runs (default 20)
#   QUARTET_KILL_SEED  seed of the random choices, to repeat a failing series (default: random)
#
# The scripts are played once unkilled first: the game is repeatable from its seed, so that run
# tells how far the score gets and how long a run takes, which bounds the moment of the kill.
set -uo pipefail

quartet=${1:?usage: kill-test.sh QUARTET_BINARY}
runs=${QUARTET_KILL_RUNS:-20}
seed=${QUARTET_KILL_SEED:-$(( $(date +%s%N) % 32768 ))}
if ! [[ "$runs" =~ ^[0-9]+$ && "$seed" =~ ^[0-9]+$ ]]; then
    echo "kill-test: QUARTET_KILL_RUNS and QUARTET_KILL_SEED must be whole numbers, not '$runs' and '$seed'" >&2
    exit 2
fi
RANDOM=$seed

work=$(mktemp -d "${TMPDIR:-/tmp}/quartet-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "kill-test: run $1: $2 (QUARTET_KILL_SEED=$seed)" >&2
    failures=$((failures + 1))
}

# A number field of the script report, which is one line of JSON.
report_int() { grep -o "\"$2\":-\?[0-9]*" <<<"$1" | head -n1 | cut -d: -f2; }

# Scenarios: a script of swipes with a focus loss now and then (each one flushes the store, so a
# kill can land inside that flush), from a first start with the tutorial or from a later one.
scenarios=4
declare -a steps tutorial reached millis
for s in $(seq 0 $((scenarios - 1))); do
    list=""
    for _ in $(seq 1 80); do
        case $((RANDOM % 9)) in
            0 | 1) list+="L " ;; 2 | 3) list+="U " ;; 4 | 5) list+="R " ;; 6 | 7) list+="D " ;; 8) list+="focus " ;;
        esac
    done
    steps[s]=$list
    tutorial[s]=$((s % 2))
done

# A fresh data folder for scenario $1 in $2.
prepare() {
    mkdir -p "$2"
    if [[ ${tutorial[$1]} == 0 ]]; then
        "$quartet" --data-dir "$2" prefs set-int FtueDone 1 || return 1
    fi
}

for s in $(seq 0 $((scenarios - 1))); do
    dir="$work/reference-$s"
    prepare "$s" "$dir" || { echo "kill-test: cannot prepare a data folder" >&2; exit 1; }
    start=$(date +%s%N)
    # shellcheck disable=SC2086  # the steps are words
    report=$("$quartet" --data-dir "$dir" --seed $((s + 1)) script ${steps[s]}) || {
        echo "kill-test: the unkilled run of scenario $s failed" >&2
        exit 1
    }
    millis[s]=$((($(date +%s%N) - start) / 1000000))
    score=$(report_int "$report" score)
    best=$(report_int "$report" bestScore)
    reached[s]=$((score > best ? score : best))
done

record='(0|1|2),[0-3],([1-9]|-1),(True|False)'
cells_seen=0
rest_points=0
for run in $(seq 1 "$runs"); do
    s=$((RANDOM % scenarios))
    dir="$work/run-$run"
    prepare "$s" "$dir" || { fail "$run" "cannot prepare a data folder"; continue; }
    # Anywhere from before the store is opened to just after the run would have ended.
    delay=$(((RANDOM * 32768 + RANDOM) % (millis[s] * 11 / 10 + 1)))
    # shellcheck disable=SC2086
    "$quartet" --data-dir "$dir" --seed $((s + 1)) script --rest-log "$dir/rest.log" ${steps[s]} \
        >/dev/null 2>"$dir/killed.err" &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null

    listing=$("$quartet" --data-dir "$dir" prefs list 2>"$dir/list.err")
    if [[ $? != 0 || -s "$dir/list.err" ]]; then
        fail "$run" "the store did not open cleanly after a kill at ${delay} ms: $(head -n1 "$dir/list.err")"
        continue
    fi
    if compgen -G "$dir/prefs.sqlite3.corrupt-*" >/dev/null; then
        fail "$run" "the store was moved aside as damaged after a kill at ${delay} ms"
        continue
    fi

    cells=0
    bad=""
    while IFS=$'\t' read -r key value; do
        [[ "$key" =~ ^[0-9]+,[0-9]+$ ]] || continue
        cells=$((cells + 1))
        value=${value#\"}
        value=${value%\"}
        [[ -z "$value" || "$value" =~ ^$record(-$record)*$ ]] || bad="cell $key stores \"$value\""
    done <<<"$listing"
    cells_seen=$((cells_seen + cells))
    [[ -z "$bad" ]] || fail "$run" "$bad, not in the form the game writes"
    # The whole board is saved in one transaction, the tutorial's prepared cells with it.
    if ! [[ $cells == 0 || $cells == 16 ]]; then
        fail "$run" "the store holds $cells cells of a 16-cell board after a kill at ${delay} ms"
    fi

    stored_score=$(grep -P '^score\t' <<<"$listing" | cut -f2)
    stored_best=$(grep -P '^bestScore\t' <<<"$listing" | cut -f2)
    for pair in "score:${stored_score:-0}" "bestScore:${stored_best:-0}"; do
        value=${pair#*:}
        if ((value < 0 || value > reached[s])); then
            fail "$run" "${pair%%:*} is $value after a kill at ${delay} ms; the game never got past ${reached[s]}"
        fi
    done
    if ((${stored_best:-0} < ${stored_score:-0})); then
        fail "$run" "the best score ${stored_best:-0} is below the score ${stored_score:-0} after a kill at ${delay} ms"
    fi

    # The stored score and board, as the rest-point log writes them.
    if ((cells > 0)); then
        declare -A value_of=()
        while IFS=$'\t' read -r key value; do
            [[ "$key" =~ ^[0-9]+,[0-9]+$ ]] || continue
            value=${value#\"}
            value_of[$key]=${value%\"}
        done <<<"$listing"
        moment=${stored_score:-0}
        for y in 0 1 2 3; do
            for x in 0 1 2 3; do moment+=$'\t'"${value_of[$x,$y]-}"; done
        done
        if ! grep -qFx -- "$moment" "$dir/rest.log" 2>/dev/null; then
            fail "$run" "after a kill at ${delay} ms the store holds score ${stored_score:-0} with a board the run never rested at"
        fi
        rest_points=$((rest_points + 1))
    fi
    # The next start plays on from what was stored, reading every cell without a problem.
    report=$("$quartet" --data-dir "$dir" --seed 99 script 2>"$dir/next.err")
    if [[ $? != 0 ]] || grep -q 'stored cell\|damaged\|cannot\|could not' "$dir/next.err"; then
        fail "$run" "the start after the kill complained: $(head -n1 "$dir/next.err")"
    elif [[ $(report_int "$report" boardSize) != 4 ]]; then
        fail "$run" "the start after the kill built no board"
    elif (($(report_int "$report" score) < ${stored_score:-0})); then
        fail "$run" "the start after the kill ends at score $(report_int "$report" score), below the stored ${stored_score:-0}"
    fi
    rm -rf "$dir"
done

# The window's quit signals. The game plays on its own folder until its store exists and has its
# first board, then gets the signal.
signals_checked=0
for signal in TERM HUP QUIT; do
    dir="$work/signal-$signal"
    mkdir -p "$dir"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$quartet" --data-dir "$dir" --software 2>"$dir/window.err" &
    pid=$!
    for _ in $(seq 1 100); do
        [[ -s "$dir/prefs.sqlite3" ]] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" 2>/dev/null
        echo "kill-test: skipping the quit signals: no window opens here ($(head -n1 "$dir/window.err"))" >&2
        break
    fi
    sleep 0.3
    kill -"$signal" "$pid"
    wait "$pid"
    status=$?
    if [[ $status != 0 ]]; then
        fail "signal-$signal" "the window ended with status $status on SIG$signal instead of quitting"
    elif ! listing=$("$quartet" --data-dir "$dir" prefs list 2>&1) || ! grep -qP '^0,0\t' <<<"$listing"; then
        fail "signal-$signal" "after SIG$signal the store holds no board: $(head -n1 <<<"$listing")"
    fi
    signals_checked=$((signals_checked + 1))
done

echo "kill-test: $runs runs killed at random moments, $cells_seen stored cells checked, $rest_points" \
    "matched to a rest point, $signals_checked quit signals, $failures failures (QUARTET_KILL_SEED=$seed)"
((failures == 0))
