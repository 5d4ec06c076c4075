#!/bin/sh
# Seeded headless matches of one mode, one process per seed (at most 4 at once), each from a
# fresh save folder, and the bots' tower and gear figures over them:
#   tools/botfigures/figures.sh MODE FIRST_SEED LAST_SEED [BUILD_DIR]
# Prints one line per seed, then per figure its total, mean, least, most and the matches at 0.
set -eu
mode=$1; first=$2; last=$3; build=${4:-build}
tool="$build/tumble_botfigures"
[ -x "$tool" ] || { echo "figures.sh: $tool not found (cmake --build $build --target tumble_botfigures)"; exit 2; }
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
seq "$first" "$last" | xargs -P 4 -I{} sh -c "'$tool' $mode {} '$work/save{}' > '$work/seed{}.txt' 2>/dev/null || true; rm -rf '$work/save{}'"
for s in $(seq "$first" "$last"); do tr '\n' ' ' < "$work/seed$s.txt"; echo; done
for s in $(seq "$first" "$last"); do cat "$work/seed$s.txt"; done | awk -F= '
  /^ended=/ { matches++; ended += $2 }
  /^(tower_mounts|cannon_balls|bot_gear_openings)=/ {
    k = $1; v = $2 + 0; total[k] += v; n[k]++; if (v == 0) zero[k]++
    if (!(k in lo) || v < lo[k]) lo[k] = v; if (!(k in hi) || v > hi[k]) hi[k] = v }
  END {
    printf "matches=%d\nended=%d\n", matches, ended
    split("tower_mounts cannon_balls bot_gear_openings", keys, " ")
    for (i = 1; i <= 3; i++) { k = keys[i]; if (!n[k]) continue
      printf "%s_total=%d\n%s_mean=%.2f\n%s_min=%d\n%s_max=%d\n%s_zero_matches=%d\n", k, total[k], k, total[k] / n[k], k, lo[k], k, hi[k], k, zero[k] + 0 } }'
