#!/bin/sh
# A run killed with SIGKILL after a while is not paid its own minutes as time away: while it
# runs, the real program keeps on disk the moment it came back and the moment it was last seen
# running (through the saved-file writer), and the next start cuts the span between them out of
# the time away. Headless runs play on their own clock, 20 ms a frame, so a few seconds of
# running are minutes of it.
# usage: killed-run.sh TUMBLE DATA_DIR WORK_DIR
. "$(dirname "$0")/harness.sh"
save="$work/save"

moment() {  # KEY: the moment prefs.json holds under KEY, in 100-ns ticks; empty when none
    tr -d ' \n' <"$save/prefs.json" | sed -n "s/.*\"$1\":{\"s\":\"\(-\{0,1\}[0-9]*\)\"}.*/\1/p"
}

# A first run that quits: the time away starts at its quit.
"$tumble" --headless --match 1 --clock 20 --data "$data" --save "$save" >/dev/null 2>"$work/err" ||
    fail "the first run failed: $(head -c 400 "$work/err")"
left=$(moment LastTime)
[ -n "$left" ] || fail "the first run's quit stored no LastTime"

# A long run, killed once it has been seen running for five minutes of its clock (or after two
# minutes of real time, whatever it has stored by then).
"$tumble" --headless --match 1 --matches 200 --clock 20 --data "$data" --save "$save" >/dev/null 2>"$work/err" &
pid=$!
played=0
waited=0
while [ "$waited" -lt 600 ]; do
    since=$(moment LastRunningSince)
    seen=$(moment LastRunningTime)
    [ -n "$since" ] && [ -n "$seen" ] && played=$(((seen - since) / 10000000))
    [ "$played" -ge 300 ] && break
    sleep 0.2
    waited=$((waited + 1))
done
kill -KILL "$pid"
wait "$pid" 2>/dev/null
# What the kill left is what the next start reads.
since=$(moment LastRunningSince)
seen=$(moment LastRunningTime)
if [ -z "$since" ] || [ -z "$seen" ]; then
    fail "the killed run left no mark of when it was running"
else
    played=$(((seen - since) / 10000000))
    [ "$played" -ge 60 ] || fail "the killed run was seen running for $played s only"
    [ "$(moment LastTime)" = "$left" ] || fail "the killed run moved LastTime while it ran"

    # The next start cuts the run's played span, as the marks on disk give it, out of the time
    # away (what that leaves to pay is the lobby's tests').
    "$tumble" --headless --boot --data "$data" --save "$save" >/dev/null 2>"$work/err" ||
        fail "the start after the kill failed: $(head -c 400 "$work/err")"
    grep -q "the last run ended without its quit; the $played s it was played are no time away" "$save/tumble.log" ||
        fail "no line says the killed run's $played s are no time away"
fi
[ "$failures" -eq 0 ] && echo "killed run: its minutes are no time away ($played s cut)"
[ "$failures" -eq 0 ]
