#!/bin/sh
# Headless matches played through the real menu: their JSON lines, the same seed giving the
# same line, a survival match that cannot end reaching its limit.
# usage: headless-match.sh TUMBLE DATA_DIR WORK_DIR
. "$(dirname "$0")/harness.sh"

# run NAME ARGS...: a run on a fresh save folder; output in $work/NAME.out, .err, code in $code.
run() {
    name="$1"
    shift
    "$tumble" --headless --data "$data" --save "$work/$name-save" "$@" >"$work/$name.out" 2>"$work/$name.err"
    code=$?
}

# has NAME TEXT: the run's output holds TEXT.
has() {
    grep -qF -- "$2" "$work/$1.out" || fail "$1: no $2 in: $(head -c 600 "$work/$1.out")"
}

# A timed match on a short clock ends by its clock, with the player and the four bots on the board.
run first --match 1 --seed 3 --clock 5
[ "$code" -eq 0 ] || fail "mode 1: exit code $code: $(head -c 400 "$work/first.err")"
[ "$(wc -l <"$work/first.out")" -eq 1 ] || fail "mode 1: not one line: $(head -c 600 "$work/first.out")"
for field in '{"mode":1,' '"seed":3,' '"ended":true,' '"characters":[{' '"eliminated":false,' '"hits":0,' \
    '"lives":99,' '"name":"' '"place":1},' '"place":5}]' '"clock":0,' '"wall_seconds":'; do
    has first "$field"
done
for field in '"nanRefused":' '"rssMB":' '"peakRssMB":'; do
    has first "$field"
done
grep -q '"reason"' "$work/first.out" && fail "mode 1: a reason on a match that ended"
steps=$(sed -n 's/.*"steps":\([0-9]*\).*/\1/p' "$work/first.out")
# Boot, drop-in, count-down, five seconds of clock and the result screens: well over 500 steps.
[ -n "$steps" ] && [ "$steps" -gt 500 ] || fail "mode 1: steps '$steps'"

# The process's memory is read after the match: a figure of zero means the reading failed.
rss=$(sed -n 's/.*"rssMB":\([0-9.]*\).*/\1/p' "$work/first.out")
peak=$(sed -n 's/.*"peakRssMB":\([0-9.]*\).*/\1/p' "$work/first.out")
awk -v r="$rss" -v p="$peak" 'BEGIN { exit !(r > 1 && p >= r) }' || fail "mode 1: memory figures rss '$rss', peak '$peak'"

# The same seed on the same build: the same line but for the wall-clock seconds and the memory
# figures after them. The seed itself is cut out too: the lines of two seeds must differ by what
# the seed did to the match, not by the number printed.
run again --match 1 --seed 3 --clock 5
cut_line() { sed -e 's/"wall_seconds":.*//' -e 's/"seed":[0-9]*,//'; }
strip() { cut_line <"$work/$1.out"; }
[ "$(strip first)" = "$(strip again)" ] || fail "seed 3 twice: $(strip first) / $(strip again)"

# The seed reaches the game: another seed draws other bot names and places, or lands the player at
# another step.
run other --match 1 --seed 4 --clock 5
[ "$(strip first)" != "$(strip other)" ] || fail "seeds 3 and 4 play the same match: $(strip other)"

# Matches back to back, each from the menu: both end, and the second starts from where the first left.
run twice --match 1 --seed 3 --clock 5 --matches 2
[ "$code" -eq 0 ] || fail "two matches: exit code $code: $(head -c 400 "$work/twice.err")"
[ "$(grep -c '"ended":true' "$work/twice.out")" -eq 2 ] || fail "two matches: $(head -c 900 "$work/twice.out")"
[ "$(head -n 1 "$work/twice.out" | cut_line)" = "$(strip first)" ] ||
    fail "two matches: the first is not the single match"

# A last-one-standing match played to its end: five places, someone out, and nobody without
# lives left shown as still in; the statistics are saved (exit 0 says the save was read back).
run lastman --match 2 --seed 3
[ "$code" -eq 0 ] || fail "mode 2: exit code $code: $(head -c 400 "$work/lastman.err")"
for field in '{"mode":2,' '"ended":true,' '"place":5}]' '"eliminated":true,'; do
    has lastman "$field"
done
grep -qE '"eliminated":false,"hits":[0-9]+,"lives":(0|-[0-9]+),' "$work/lastman.out" &&
    fail "mode 2: a character without lives is not out: $(head -c 900 "$work/lastman.out")"
[ -s "$work/lastman-save/StatisticalDataInfo.json" ] || fail "mode 2: no statistics saved"

# A survival match outlasting its limit (the bots are nowhere near out after 20 s): the limit
# stops it with a reason and code 1.
run survival --match 2 --seed 3 --match-limit 20
[ "$code" -eq 1 ] || fail "mode 2: exit code $code"
[ "$(wc -l <"$work/survival.err")" -eq 1 ] || fail "mode 2: not one line on stderr: $(head -c 600 "$work/survival.err")"
grep -q "match 1 of mode 2: the match did not end within 20 s of game time" "$work/survival.err" ||
    fail "mode 2: the reason is missing: $(head -c 400 "$work/survival.err")"
has survival '"ended":false,'
has survival '"reason":"the match did not end within 20 s of game time"'
has survival '"clock":-1,'

[ "$failures" -eq 0 ] && echo "all headless match cases passed"
[ "$failures" -eq 0 ]
