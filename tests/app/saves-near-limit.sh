#!/bin/sh
# A run whose preferences stand a few bytes under the size limit, against the real binary: its
# refused writes are failed saves, so the run says so, exits 1 and leaves the disk as it was.
# usage: saves-near-limit.sh TUMBLE DATA_DIR WORK_DIR
. "$(dirname "$0")/harness.sh"

# Preferences a few bytes under the size limit in their compact form: every write that grows them
# is refused by its size. That is a failed save like a full disk's: the match's saves behind it
# wait and are given up, the run says so and exits 1, and the disk keeps the files as they were
# (no statistics file ahead of balances it counts).
base="$work/near-limit"
"$tumble" --headless --boot --data "$data" --save "$base" >/dev/null 2>&1 || fail "near the limit: the first start failed"
rm -f "$base/tumble.lock" "$base/prefs.json.bak"
compact=$(tr -d ' \n' <"$base/prefs.json")  # no saved text holds a space or a line break
for under in 3 20; do
    save="$work/near-limit-$under"
    rm -rf "$save" && cp -r "$base" "$save"
    pad=$((4194304 - under - $(printf '%s' "$compact" | wc -c) - 1 - 19))  # 19: {"Padding":{"s":""}, around it
    { printf '{"Padding":{"s":"'; head -c "$pad" /dev/zero | tr '\0' x; printf '"},%s\n' "${compact#\{}"; } >"$save/prefs.json"
    [ "$(wc -c <"$save/prefs.json")" -eq $((4194304 - under)) ] || fail "near the limit: the padded file holds $(wc -c <"$save/prefs.json") bytes"
    cp "$save/prefs.json" "$work/prefs-before" && cp "$save/StatisticalDataInfo.json" "$work/stats-before"
    "$tumble" --headless --match 1 --clock 20 --seed 2 --data "$data" --save "$save" >"$work/out" 2>"$work/err"
    code=$?
    [ "$code" -eq 1 ] || fail "$under bytes under the limit: exit code $code, expected 1; stderr: $(tail -c 400 "$work/err")"
    grep -q "it would hold" "$work/err" || fail "$under bytes under the limit: no write was refused by its size"
    grep -q "saves could not be written to $save" "$work/err" || fail "$under bytes under the limit: no line says the saves failed"
    cmp -s "$save/prefs.json" "$work/prefs-before" || fail "$under bytes under the limit: prefs.json changed"
    cmp -s "$save/StatisticalDataInfo.json" "$work/stats-before" ||
        fail "$under bytes under the limit: the statistics landed without the balances they count"
done

[ "$failures" -eq 0 ] && echo "all near-limit checks passed"
[ "$failures" -eq 0 ]
