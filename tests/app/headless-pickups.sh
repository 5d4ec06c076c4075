#!/bin/sh
# Pick-up items in headless matches through the real menu: the modes that place items see them
# taken, the tower mode places none.
# usage: headless-pickups.sh TUMBLE DATA_DIR WORK_DIR
. "$(dirname "$0")/harness.sh"

# taken MODE: pick-ups taken in a short seeded match of MODE, read from the run's log.
taken() {
    "$tumble" --headless --match "$1" --seed 5 --clock 30 --match-limit 60 --data "$data" \
        --save "$work/mode$1" >"$work/mode$1.out" 2>"$work/mode$1.err"
    grep -c "pick-up type" "$work/mode$1/tumble.log"
}

for mode in 1 2; do
    n=$(taken $mode)
    [ "$n" -gt 0 ] || fail "mode $mode: no pick-up taken: $(head -c 400 "$work/mode$mode.out")"
done
n=$(taken 3)
[ "$n" -eq 0 ] || fail "mode 3 places no items, yet $n were taken"

[ "$failures" -eq 0 ] && echo "pick-ups: all checks passed"
exit "$failures"
