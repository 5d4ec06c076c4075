#!/bin/sh
# tools/survival-places against a stand-in program whose runs end every way a run can: well, cut
# off by an abort after its first result line, killed before any, and with a match that did not
# end. The runs without a result line for each of their matches are faults, and every failed
# run's standard error, output and exit code are kept where the tool's last line says.
# usage: survival-places.sh TUMBLE DATA_DIR WORK_DIR (TUMBLE and DATA_DIR are not used)
. "$(dirname "$0")/harness.sh"
places="$(cd "$(dirname "$0")/../.." && pwd)/tools/survival-places"

# The stand-in plays two matches a run, as -k 2 asks, and ends by its seed.
stub="$work/stub"
cat >"$stub" <<'EOF'
#!/bin/sh
seed=0
while [ $# -gt 0 ]; do
    [ "$1" = "--seed" ] && seed="$2"
    shift
done
line() {
    echo "{\"mode\":2,\"seed\":$seed,\"ended\":$1,\"characters\":[{\"eliminated\":false,\"hits\":1,\"lives\":2,\"name\":\"a\",\"place\":1},{\"eliminated\":true,\"hits\":0,\"lives\":0,\"name\":\"b\",\"place\":2}]}"
}
case "$seed" in
1) line true; line true ;;
2) line true; echo "stand-in: aborted in match 2" >&2; kill -ABRT $$ ;;
3) printf '{"mode":2,"seed":3,"ended"'; echo "stand-in: crashed in match 1" >&2; kill -SEGV $$ ;;
4) line true; line false; echo "stand-in: match 2 of mode 2: the match did not end" >&2; exit 1 ;;
esac
EOF
chmod +x "$stub"

TMPDIR="$work" "$places" -t "$stub" -m 2 -s 1 -n 4 -j 2 -k 2 >"$work/report" 2>&1
code=$?
report="$(cat "$work/report")"
[ "$code" -eq 1 ] || fail "exit code $code, expected 1: $report"
grep -q "^mode 2 seed 2: fault: exit code 134, 1 of 2 result lines; stderr ends: stand-in: aborted in match 2" "$work/report" ||
    fail "the abort after one result line is not a fault with its exit code and stderr: $report"
grep -q "^mode 2 seed 3: fault: exit code 139, 0 of 2 result lines; stderr ends: stand-in: crashed in match 1" "$work/report" ||
    fail "the crash cut off in its first line is not a fault with its exit code and stderr: $report"
grep -q "seed [14]: fault" "$work/report" && fail "a run with all its result lines is a fault: $report"
grep -q "^mode 2 seed 4: did not end" "$work/report" || fail "the match that did not end is not named: $report"
grep -q "^mode=2 matches=5 not_ended=1 out_above_standing=0 lives_below_zero=0 faults=2$" "$work/report" ||
    fail "the summary does not count 5 whole result lines and 2 faults: $report"

kept="$(tail -n 1 "$work/report" | sed -n 's/^failed runs: 3 (2 faults); their stderr, output and exit code are kept in \([^ ]*\) .*/\1/p')"
if [ -z "$kept" ] || [ ! -d "$kept" ]; then
    fail "the last line does not name the folder of the three failed runs: $report"
else
    for seed in 2 3 4; do
        for f in err out rc; do [ -f "$kept/$f-2-$seed" ] || fail "seed $seed: $f-2-$seed is not kept"; done
    done
    [ "$(cat "$kept/rc-2-2")" = 134 ] || fail "seed 2: kept exit code $(cat "$kept/rc-2-2")"
    [ "$(cat "$kept/rc-2-3")" = 139 ] || fail "seed 3: kept exit code $(cat "$kept/rc-2-3")"
    [ "$(cat "$kept/rc-2-4")" = 1 ] || fail "seed 4: kept exit code $(cat "$kept/rc-2-4")"
    grep -q "crashed in match 1" "$kept/err-2-3" || fail "seed 3: its stderr is not kept"
    [ -e "$kept/err-2-1" ] && fail "seed 1 went well and is kept"
fi

# Runs that all went well: exit 0, no fault, nothing kept.
TMPDIR="$work/clean" && mkdir -p "$TMPDIR" && export TMPDIR
"$places" -t "$stub" -m 2 -s 1 -n 1 -k 2 >"$work/report-clean" 2>&1 || fail "a clean run exits $?: $(cat "$work/report-clean")"
grep -q "faults=0$" "$work/report-clean" || fail "a clean run counts faults: $(cat "$work/report-clean")"
grep -q "^failed runs" "$work/report-clean" && fail "a clean run keeps runs: $(cat "$work/report-clean")"
[ -z "$(ls "$TMPDIR")" ] || fail "a clean run leaves $(ls "$TMPDIR") behind"

[ "$failures" -eq 0 ] && echo "all survival-places cases passed"
[ "$failures" -eq 0 ]
