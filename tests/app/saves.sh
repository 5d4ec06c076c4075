#!/bin/sh
# How a run ends around its saves, against the real binary: a headless run stopped by SIGTERM
# ends as a closed window does, a run whose saves cannot reach the disk says so and exits 1, and
# what is put in the save folder while a run plays (a link for the folder, a FIFO or a device
# link at a file's name) neither hangs it nor takes its saves elsewhere.
# usage: saves.sh TUMBLE DATA_DIR WORK_DIR
. "$(dirname "$0")/harness.sh"

# Starts a long run of matches in the background on the folder $save (its pid in $pid, its
# output in $work/out and $work/err, killed after $2 seconds when given) and waits up to a
# minute for the file $1 to stand in the folder.
start_long_run() {
    if [ -n "${2:-}" ]; then
        timeout -s KILL "$2" "$tumble" --headless --match 1 --matches 200 --clock 20 --data "$data" --save "$save" \
            >"$work/out" 2>"$work/err" &
    else
        "$tumble" --headless --match 1 --matches 200 --clock 20 --data "$data" --save "$save" >"$work/out" 2>"$work/err" &
    fi
    pid=$!
    waited=0
    until [ -s "$save/$1" ] || [ "$waited" -ge 300 ]; do
        sleep 0.2
        waited=$((waited + 1))
    done
}

# SIGTERM in the middle of a long run of matches: the matches played print their lines, a match
# cut short prints none, the quit's saves are made and the queued writes drained, code 0, no
# temporary left behind.
save="$work/term"
start_long_run prefs.json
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

# The save folder swapped for a link into another folder while a run plays: the run's saves go on
# landing in the folder it locked, and the folder now at the name gets nothing.
save="$work/swap"
start_long_run prefs.json
mkdir "$work/swap-other"
mv "$save" "$work/swap-locked" && ln -s "$work/swap-other" "$save"
touch "$work/swap-mark"
sleep 3
kill -TERM "$pid"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "swapped folder: exit code $code, expected 0; stderr: $(head -c 400 "$work/err")"
[ -z "$(ls -A "$work/swap-other")" ] || fail "swapped folder: the run saved into the folder at the name: $(ls "$work/swap-other")"
[ "$work/swap-locked/prefs.json" -nt "$work/swap-mark" ] || fail "swapped folder: the quit's saves did not reach the locked folder"

# A FIFO, or a link to a device, put at a saved file's name while a run plays is no file of its:
# the run neither waits on it nor reads it without bound; it ends, code 0, its saves in place.
for planted in fifo zero; do
    save="$work/planted-$planted"
    start_long_run StatisticalDataInfo.json 120
    for f in prefs.json StatisticalDataInfo.json; do
        # Made beside and renamed over the file in one step, so no save comes in between.
        if [ "$planted" = fifo ]; then mkfifo "$work/planted"; else ln -s /dev/zero "$work/planted"; fi
        mv -f "$work/planted" "$save/$f"
    done
    sleep 3
    kill -TERM "$pid"
    wait "$pid"
    code=$?
    [ "$code" -eq 0 ] || fail "$planted at the saves' names: exit code $code, expected 0; stderr: $(tail -c 400 "$work/err")"
    [ -f "$save/prefs.json" ] && [ ! -L "$save/prefs.json" ] || fail "$planted at the saves' names: prefs.json was not saved in its place"
done

# The logs opened at start are opened as the saved files are: a FIFO at tumble.log is not waited
# on, a link at it is not followed; one line says so and the run goes on.
save="$work/logs"
mkdir -p "$save"
mkfifo "$save/tumble.log"
timeout -s KILL 60 "$tumble" --headless --boot --data "$data" --save "$save" >"$work/out" 2>"$work/err"
code=$?
[ "$code" -eq 0 ] || fail "FIFO at tumble.log: exit code $code, expected 0; stderr: $(head -c 400 "$work/err")"
grep -q "cannot open the log file $save/tumble.log: it is not a file; the run goes on without it" "$work/err" ||
    fail "FIFO at tumble.log: no line says so: $(head -c 400 "$work/err")"
rm "$save/tumble.log"
echo "keep me" >"$work/precious"
ln -s "$work/precious" "$save/tumble.log"
"$tumble" --headless --boot --data "$data" --save "$save" >"$work/out" 2>"$work/err"
[ "$(cat "$work/precious")" = "keep me" ] || fail "link at tumble.log: the log was appended to the file it names"
grep -q "cannot open the log file $save/tumble.log: it is a symbolic link" "$work/err" || fail "link at tumble.log: no line says so"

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
    # The saves are renamed relative to the locked folder (renameat); plain rename is traced too.
    strace -f -o "$work/renames" -e trace=rename,renameat,renameat2 \
        "$tumble" --headless --match 1 --clock 20 --seed 2 --data "$data" --save "$work/uncut" >/dev/null 2>&1
    renames=$(grep -cE 'rename(at2?)?\(' "$work/renames")
    [ "$renames" -gt 10 ] || fail "kills: the match made only $renames replacements"
    # The result screen's claim keeps the match's place with its gold, for the lobby's medal commit
    # of the next start: a headless run ends as the menu opens, before the lobby commits it.
    owed() {  # SAVE: the place a claim noted for the medal commit; empty when none
        tr -d ' \n' <"$1/prefs.json" | sed -n 's/.*"MedalPlaceOwed":{"i":\([0-9]*\)}.*/\1/p'
    }
    paid=$(counted "$work/uncut" | cut -d' ' -f1)
    place=$(owed "$work/uncut")
    [ -n "$place" ] || fail "kills: the claim's write keeps no place for the medal commit"
    kill_at() {  # N: the second match killed at its Nth replacement, then a start; a line when they disagree
        killed="$work/killed-$1"
        rm -rf "$killed" && cp -r "$played" "$killed" && rm -f "$killed/tumble.lock"
        strace -f -o /dev/null -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:signal=KILL:when="$1" \
            "$tumble" --headless --match 1 --clock 20 --seed 2 --data "$data" --save "$killed" >/dev/null 2>&1
        if ! "$tumble" --headless --boot --data "$data" --save "$killed" >/dev/null 2>"$killed.err"; then
            echo "kill at replacement $1: the next start failed: $(head -c 400 "$killed.err")"
        else
            set -- "$1" $(counted "$killed")
            [ "$2" = "$3" ] && [ "$4" = "$5" ] || echo "kill at replacement $1: gold $2 counted as $3, candy $4 counted as $5"
            # Once the claim's gold is on disk, so is its place.
            [ "$2" = "$paid" ] && [ "$(owed "$killed")" != "$place" ] &&
                echo "kill at replacement $1: the match's gold $2 is paid, its place $place is lost for the medal commit"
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
