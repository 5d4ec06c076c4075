#!/bin/sh
# The soak: seeded headless matches of modes 1 and 2 back to back in one process each, meant to
# run under the sanitizers. Checks that no run crashes or reports a sanitizer error, that every
# match ends within its limit (a survival match that nobody has won by then is a fault like any
# other), that the safe force calls refuse no more than a handful of NaN or oversized vectors per
# match, and that the process's memory does not grow from match to match (the last
# match's resident memory minus the second's, in MB).
# usage: soak.sh TUMBLE DATA_DIR WORK_DIR
# Tuned through the environment: SOAK_MATCHES (matches per run, at least 3), SOAK_CLOCK (mode 1's
# clock, s), SOAK_LIMIT (mode 2's match limit, s of game time), SOAK_NAN_PER_MATCH, SOAK_RSS_MB.
tumble="$1"
data="$2"
work="$3"
matches="${SOAK_MATCHES:-4}"
clock="${SOAK_CLOCK:-30}"
limit="${SOAK_LIMIT:-600}"
nan_per_match="${SOAK_NAN_PER_MATCH:-5}"
rss_mb="${SOAK_RSS_MB:-6}"
failures=0
rm -rf "$work" && mkdir -p "$work" || exit 1

# The sanitizer's quarantine holds freed memory back to catch late uses; at its default size it
# would fill over many matches and read as growth. A small one still catches a use soon after a
# free and lets the memory settle within the first match. Under the sanitizers the memory still
# rose by about a megabyte from one short match to the next (their own records of allocation
# sites, as far as we can tell, which stop growing once no new site turns up): the bound allows
# for that.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=4"
export ASAN_OPTIONS

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# field NAME LINE: the number after "NAME": in one JSON line.
field() { printf '%s\n' "$2" | sed -n "s/.*\"$1\":\\([0-9.e+-]*\\).*/\\1/p"; }

# soak NAME ARGS...: one process of back-to-back matches on a fresh save folder.
soak() {
    name="$1"
    shift
    "$tumble" --headless --data "$data" --save "$work/$name-save" --matches "$matches" "$@" \
        >"$work/$name.out" 2>"$work/$name.err"
    code=$?
    out="$work/$name.out"
    err="$work/$name.err"
    if grep -qE "Sanitizer|runtime error:" "$err"; then
        fail "$name: a sanitizer report: $(grep -m 3 -E "Sanitizer|runtime error:" "$err")"
        return
    fi
    lines=$(grep -c '^{' "$out")
    ended=$(grep -c '"ended":true' "$out")
    if [ "$code" -eq 0 ]; then
        [ "$lines" -eq "$matches" ] && [ "$ended" -eq "$matches" ] ||
            fail "$name: exit 0 with $ended of $lines lines ended, $matches asked"
    elif [ "$code" -eq 1 ] && [ "$ended" -eq $((lines - 1)) ] &&
        tail -n 1 "$out" | grep -qF "\"reason\":\"the match did not end within $limit s of game time\""; then
        fail "$name: match $lines did not end within its limit of $limit s of game time: $(tail -n 1 "$out" | head -c 600)"
        return
    else
        fail "$name: exit code $code after $lines lines: $(tail -n 2 "$err" | head -c 600)"
        return
    fi
    # The safe force calls' refusals, match by match.
    n=0
    while IFS= read -r line; do
        n=$((n + 1))
        refused=$(field nanRefused "$line")
        [ -n "$refused" ] || { fail "$name: match $n has no nanRefused"; continue; }
        [ "$refused" -le "$nan_per_match" ] || fail "$name: match $n refused $refused vectors (at most $nan_per_match)"
    done <<EOF
$(grep '^{' "$out")
EOF
    # Memory: the last match against the second, once the first has settled what stays.
    if [ "$lines" -ge 3 ]; then
        second=$(field rssMB "$(sed -n 2p "$out")")
        last=$(field rssMB "$(grep '^{' "$out" | tail -n 1)")
        awk -v a="$second" -v b="$last" -v max="$rss_mb" 'BEGIN { exit !(a > 0 && b - a <= max) }' ||
            fail "$name: resident memory grew from $second MB after match 2 to $last MB after match $lines (at most $rss_mb MB)"
        echo "$name: $lines matches, resident memory $second MB after match 2, $last MB after match $lines"
    else
        echo "$name: $lines matches: too few to compare memory"
    fi
}

soak mode1 --match 1 --seed 11 --clock "$clock"
soak mode2 --match 2 --seed 12 --match-limit "$limit"

[ "$failures" -eq 0 ] && echo "the soak passed"
[ "$failures" -eq 0 ]
