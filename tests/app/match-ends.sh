#!/bin/sh
# One seeded headless match that must start and end: its round reaches the count-down and the
# match its result screen within the given limit of game time.
# usage: match-ends.sh TUMBLE DATA_DIR WORK_DIR MODE SEED LIMIT [TUMBLE OPTIONS...]
tumble="$1"
data="$2"
work="$3"
mode="$4"
seed="$5"
limit="$6"
shift 6
rm -rf "$work" && mkdir -p "$work" || exit 1
"$tumble" --headless --data "$data" --save "$work/save" --match "$mode" --seed "$seed" --match-limit "$limit" "$@" \
    >"$work/out" 2>"$work/err"
code=$?
if [ "$code" -ne 0 ] || ! grep -q '"ended":true' "$work/out"; then
    echo "FAIL: mode $mode seed $seed $*: exit code $code: $(head -c 900 "$work/out")"
    exit 1
fi
