#!/bin/sh
# A windowed run ends cleanly on SIGTERM and SIGINT (exit 0, the quit's saves made), and with a
# line and code 1 when its display goes away, also when both come together; it never lingers.
# usage: lost-display.sh TUMBLE DATA_DIR WORK_DIR
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb not found: skipping the lost-display test"; exit 77; }
. "$(dirname "$0")/harness.sh"

# start NAME SCENE: a display of its own and the scene in a window on it, once the scene is in.
start() {
    name="$1"
    rm -f "$work/$name.display"
    Xvfb -displayfd 3 -screen 0 640x960x24 3>"$work/$name.display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 1 100); do [ -s "$work/$name.display" ] && break; sleep 0.1; done
    save="$work/$name-save"
    # A script starts background programs with SIGINT ignored, and a program keeps a signal
    # ignored that it inherited so: the game is started with the signal's default back.
    DISPLAY=":$(cat "$work/$name.display")" env --default-signal=INT "$tumble" --scene "$2" --data "$data" --save "$save" \
        >"$work/$name.out" 2>"$work/$name.err" &
    game=$!
    for _ in $(seq 1 600); do grep -q "loading scene '$2'" "$save/tumble.log" 2>/dev/null && break; sleep 0.1; done
    sleep 2  # a few frames drawn
}

# finish NAME CODE: the program ended within 30 s with CODE; the display goes too.
finish() {
    ended=""
    for _ in $(seq 1 300); do kill -0 "$game" 2>/dev/null || { ended=yes; break; }; sleep 0.1; done
    if [ -z "$ended" ]; then
        fail "$1: still running 30 s later"
        kill -9 "$game" 2>/dev/null
    fi
    wait "$game"
    code=$?
    [ -n "$ended" ] && [ "$code" -ne "$2" ] && fail "$1: exit code $code, expected $2; stderr: $(tail -c 300 "$work/$1.err")"
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
}

for sig in TERM INT; do
    start "sig$sig" TowerView
    kill -s "$sig" "$game"
    finish "sig$sig" 0
    tail -5 "$save/tumble.log" | grep -q "SerializeAndSave=" || fail "SIG$sig: the quit did not save the statistics"
done

# The display goes away under the running tower: one line, code 1, no spinning.
start lost TowerView
kill "$xvfb"
finish lost 1
[ "$(grep -c "the display went away" "$work/lost.err")" -eq 1 ] || fail "lost display: not one line says so: $(tail -c 300 "$work/lost.err")"
grep -A5 "the display went away" "$save/tumble.log" | grep -q "SerializeAndSave=" || fail "lost display: the statistics were not saved"

# SIGTERM with the display going at once (a session ending): it ends either way, never lingers.
for i in 1 2 3; do
    start "both$i" TowerView
    kill "$game"
    kill "$xvfb"
    ended=""
    for _ in $(seq 1 300); do kill -0 "$game" 2>/dev/null || { ended=yes; break; }; sleep 0.1; done
    [ -n "$ended" ] || { fail "SIGTERM and a lost display ($i): still running 30 s later"; kill -9 "$game" 2>/dev/null; }
    wait "$game" 2>/dev/null
done

[ "$failures" -eq 0 ] && echo "all lost-display cases passed"
[ "$failures" -eq 0 ]
