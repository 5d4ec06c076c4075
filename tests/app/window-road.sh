#!/bin/sh
# One road played by the scripted player in a real window on a virtual display, with the software
# rasterizer's own threads: it reaches its end (exit 0) within the test's time, with no crash, no
# sanitizer report (a report ends the run with a failure) and no error line of the renderer.
# usage: window-road.sh TUMBLE DATA_DIR WORK_DIR ROAD [OPTIONS...]
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run not found: skipping the window road"; exit 77; }
. "$(dirname "$0")/harness.sh"
road="$4"
shift 4
# The end of a road is its own; a hang is cut short here, so CTest reports it with the log.
# The display's own programs run without the sanitizer build's preloaded driver; the game's exit
# code is its own, not the display wrapper's.
pre="${LD_PRELOAD:-}"
unset LD_PRELOAD
xvfb-run -a -s '-screen 0 1280x1024x24' sh -c '"$@"; echo $? >"$0"' "$work/code" \
    env LD_PRELOAD="$pre" timeout -k 10 400 "$tumble" --road "$road" "$@" \
    --data "$data" --save "$work/save" >"$work/out" 2>"$work/err"
code=$(cat "$work/code" 2>/dev/null || echo "none (the display did not start)")
[ "$code" = 0 ] || fail "road $road: exit code $code; stderr: $(tail -c 1500 "$work/err")"
# Every picture a frame draws is on the GPU before the frame's first draw; one the renderer
# meets only while drawing is a fault of its preparation (and shows white).
grep -q "^\[E\] Render:" "$work/save/tumble.log" && fail "road $road: $(grep -m1 "^\[E\] Render:" "$work/save/tumble.log")"
grep -q "Sanitizer" "$work/err" && fail "road $road: a sanitizer report: $(grep -m1 -A12 Sanitizer "$work/err")"
[ "$failures" -eq 0 ] || exit 1
echo "road $road: passed"
