#!/bin/sh
# How a run ends around its saves, against the real binary: a headless run stopped by SIGTERM
# ends as a closed window does, and a run whose saves cannot reach the disk says so and exits 1.
# usage: saves.sh TUMBLE DATA_DIR WORK_DIR
. "$(dirname "$0")/harness.sh"

# SIGTERM in the middle of a long run of matches: the matches played print their lines, a match
# cut short prints none, the quit's saves are made and the queued writes drained, code 0, no
# temporary left behind.
save="$work/term"
"$tumble" --headless --match 1 --matches 200 --clock 20 --data "$data" --save "$save" >"$work/out" 2>"$work/err" &
pid=$!
waited=0
until [ -s "$save/prefs.json" ] || [ "$waited" -ge 300 ]; do
    sleep 0.2
    waited=$((waited + 1))
done
[ -s "$save/prefs.json" ] || fail "SIGTERM: the run saved nothing within a minute"
sleep 3  # into the first match
kill -TERM "$pid"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "SIGTERM: exit code $code, expected 0; stderr: $(head -c 400 "$work/err")"
grep -q "stopped by a signal" "$work/err" || fail "SIGTERM: no line says the run was stopped"
grep -q '"ended":false' "$work/out" && fail "SIGTERM: the match cut short printed a line"
ls "$save" | grep -q '\.tmp-' && fail "SIGTERM: a save's temporary was left: $(ls "$save")"
[ -s "$save/StatisticalDataInfo.json" ] || fail "SIGTERM: the statistics were not saved"

# Every save's sync fails (a full disk): the run says so and exits 1. The first sync is the start's
# check that the folder can be written, which is left to pass.
if command -v strace >/dev/null 2>&1; then
    # The leak checker stops the process to look at it, which a traced process does not allow: under
    # strace a sanitizer build checks everything but leaks.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    export ASAN_OPTIONS
    save="$work/full"
    strace -f -o /dev/null -e trace=fsync,syncfs -e inject=fsync:error=ENOSPC:when=2+ -e inject=syncfs:error=ENOSPC \
        "$tumble" --headless --match 1 --clock 20 --data "$data" --save "$save" >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" -eq 1 ] || fail "full disk: exit code $code, expected 1; stderr: $(head -c 400 "$work/err")"
    grep -q "saves could not be written to $save" "$work/err" || fail "full disk: no line says the saves failed: $(tail -c 400 "$work/err")"
    ls "$save" | grep -q '\.tmp-' && fail "full disk: a save's temporary was left: $(ls "$save")"

    # A sync failing once, of one file or of a burst of them, is tried again: the run ends with
    # its saves on disk, code 0.
    save="$work/once"
    strace -f -o /dev/null -e trace=fsync,syncfs -e inject=fsync:error=ENOSPC:when=3 -e inject=syncfs:error=ENOSPC:when=1 \
        "$tumble" --headless --match 1 --clock 20 --data "$data" --save "$save" >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" -eq 0 ] || fail "one failed sync: exit code $code, expected 0; stderr: $(head -c 400 "$work/err")"
    grep -q "is saved after all" "$save/tumble.log" || fail "one failed sync: the write was not tried again"

    # A match killed at each of its file replacements in turn, on a save whose statistics stand
    # with its balances: at the next start the gold and candy statistics still count what the
    # balances hold, though the statistics file lands behind the preferences.
    counted() {  # SAVE: "Gold gold Candy candy" as the files hold them
        prefs=$(tr -d ' \n' <"$1/prefs.json")
        gold=$(echo "$prefs" | sed -n 's/.*"Gold":{"i":\(-\{0,1\}[0-9]*\)}.*/\1/p')
        candy=$(echo "$prefs" | sed -n 's/.*"Candy":{"i":\(-\{0,1\}[0-9]*\)}.*/\1/p')
        stats=$(sed -n 's/.*"gold":\(-\{0,1\}[0-9]*\),"candy":\(-\{0,1\}[0-9]*\),.*/\1 \2/p' "$1/StatisticalDataInfo.json")
        echo "${gold:-0} ${stats%% *} ${candy:-0} ${stats##* }"
    }
    played="$work/played"
    "$tumble" --headless --match 1 --clock 20 --data "$data" --save "$played" >/dev/null 2>&1 || fail "kills: the first match failed"
    set -- $(counted "$played")
    [ "$1" -gt 0 ] && [ "$1" = "$2" ] || fail "kills: the first match left gold $1 counted as $2"
    cp -r "$played" "$work/uncut" && rm -f "$work/uncut/tumble.lock"
    strace -f -o "$work/renames" -e trace=rename \
        "$tumble" --headless --match 1 --clock 20 --seed 2 --data "$data" --save "$work/uncut" >/dev/null 2>&1
    renames=$(grep -c 'rename(' "$work/renames")
    [ "$renames" -gt 10 ] || fail "kills: the match made only $renames replacements"
    kill_at() {  # N: the second match killed at its Nth replacement, then a start; a line when they disagree
        killed="$work/killed-$1"
        rm -rf "$killed" && cp -r "$played" "$killed" && rm -f "$killed/tumble.lock"
        strace -f -o /dev/null -e trace=rename -e inject=rename:signal=KILL:when="$1" \
            "$tumble" --headless --match 1 --clock 20 --seed 2 --data "$data" --save "$killed" >/dev/null 2>&1
        if ! "$tumble" --headless --boot --data "$data" --save "$killed" >/dev/null 2>"$killed.err"; then
            echo "kill at replacement $1: the next start failed: $(head -c 400 "$killed.err")"
        else
            set -- "$1" $(counted "$killed")
            [ "$2" = "$3" ] && [ "$4" = "$5" ] || echo "kill at replacement $1: gold $2 counted as $3, candy $4 counted as $5"
        fi
        rm -rf "$killed" "$killed.err"
    }
    # Four at a time, to keep the check short.
    at=1
    while [ "$at" -le "$renames" ]; do
        for n in 0 1 2 3; do
            [ $((at + n)) -le "$renames" ] && kill_at $((at + n)) >"$work/kill-$n" &
        done
        wait
        for n in 0 1 2 3; do
            [ -s "$work/kill-$n" ] && fail "$(cat "$work/kill-$n")"
            rm -f "$work/kill-$n"
        done
        at=$((at + 4))
    done
fi

[ "$failures" -eq 0 ] && echo "all save-road checks passed"
[ "$failures" -eq 0 ]
