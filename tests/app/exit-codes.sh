#!/bin/sh
# The program's exit codes and its one-line refusals, run against the real binary.
# usage: exit-codes.sh TUMBLE DATA_DIR WORK_DIR
. "$(dirname "$0")/harness.sh"

# expect CODE LINES NAME ARGS...: exit code CODE and exactly LINES lines on standard error
# (LINES "-" skips the count); standard error is kept in $work/err.
expect() {
    code="$1"
    lines="$2"
    name="$3"
    shift 3
    "$tumble" "$@" >"$work/out" 2>"$work/err"
    got=$?
    [ "$got" -eq "$code" ] || fail "$name: exit code $got, expected $code; stderr: $(head -c 400 "$work/err")"
    if [ "$lines" != "-" ]; then
        n=$(wc -l <"$work/err")
        [ "$n" -eq "$lines" ] || fail "$name: $n lines on stderr, expected $lines: $(head -c 400 "$work/err")"
    fi
}

save="$work/save"
mkdir -p "$work/empty"
: >"$work/afile"

# Folders that cannot be used: one line naming the folder, code 2, nothing else ran.
expect 2 1 "missing --data" --headless --boot --data "$work/nowhere" --save "$save"
grep -q "nowhere: no such folder" "$work/err" || fail "missing --data: the line does not say why"
[ -s "$work/out" ] && fail "missing --data: the boot ran"
[ -e "$save" ] && fail "missing --data: the save folder was touched"
expect 2 1 "--data is a file" --headless --boot --data "$work/afile" --save "$save"
expect 2 1 "--data without tables" --headless --boot --data "$work/empty" --save "$save"
grep -q "holds no tables" "$work/err" || fail "--data without tables: the line does not say why"
expect 2 1 "--save cannot be created" --headless --boot --data "$data" --save "$work/afile/save"
grep -q "cannot be created" "$work/err" || fail "--save cannot be created: the line does not say why"
# /proc refuses new files even to root, so this case holds under any user.
expect 2 1 "--save cannot be written" --headless --boot --data "$data" --save /proc
grep -q "cannot be written" "$work/err" || fail "--save cannot be written: the line does not say why"

# The same folders named in the environment are checked the same way, and the line names the variable.
export TUMBLE_DATA_DIR="$work/nowhere"
expect 2 1 "missing TUMBLE_DATA_DIR" --headless --boot --save "$save"
grep -q "TUMBLE_DATA_DIR $work/nowhere: no such folder" "$work/err" || fail "missing TUMBLE_DATA_DIR: the line does not say why"
unset TUMBLE_DATA_DIR
export TUMBLE_SAVE_DIR="$work/afile"
expect 2 1 "TUMBLE_SAVE_DIR is a file" --headless --boot --data "$data"
grep -q "TUMBLE_SAVE_DIR $work/afile: not a folder" "$work/err" || fail "TUMBLE_SAVE_DIR is a file: the line does not say why"
unset TUMBLE_SAVE_DIR

# One run does one thing: modes asked together are a bad command line, and nothing runs.
for bad in "--headless --boot --match 1" "--headless --boot --body-report" "--headless --match 1 --screenshot $work/x.png" \
    "--road training --headless" "--road training --screenshot $work/x.png" "--road lobby" "--boot" "--body-report"; do
    # shellcheck disable=SC2086
    expect 2 - "modes '$bad'" $bad --data "$data" --save "$save"
    [ -s "$work/out" ] && fail "modes '$bad': the run went on"
done
grep -q "needs \-\-headless" "$work/err" || fail "--body-report alone: the line does not say why"

# One program per save folder: a second one is turned away with the folder and the holder's id.
locked="$work/locked"
"$tumble" --headless --match 1 --clock 300 --data "$data" --save "$locked" >/dev/null 2>&1 &
holder=$!
for _ in $(seq 1 100); do [ -s "$locked/tumble.lock" ] && break; sleep 0.1; done
expect 2 1 "a second program on the folder" --headless --boot --data "$data" --save "$locked"
grep -q "save folder $locked is in use by another program (process $holder)" "$work/err" ||
    fail "a second program on the folder: the line does not name the folder and holder: $(cat "$work/err")"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
expect 0 - "the folder free again" --headless --boot --data "$data" --save "$locked"


# A saved file that exists but cannot be read stops the start, naming it: it is not taken for
# damage, set aside and replaced by a fresh save. (As root every file reads, so a folder stands in.)
unreadable="$work/unreadable"
mkdir -p "$unreadable/prefs.json"
expect 2 1 "an unreadable save file" --headless --boot --data "$data" --save "$unreadable"
grep -q "$unreadable/prefs.json cannot be read" "$work/err" || fail "an unreadable save file: the line does not name it: $(cat "$work/err")"
[ -s "$work/out" ] && fail "an unreadable save file: the boot ran"
ls "$unreadable" | grep -q corrupt && fail "an unreadable save file: something was set aside"

# A lock file that is a symbolic link is refused, and the file it names keeps its text.
linked="$work/linked"
mkdir -p "$linked"
echo "keep me" >"$work/precious"
ln -s "$work/precious" "$linked/tumble.lock"
expect 2 1 "a linked lock" --headless --boot --data "$data" --save "$linked"
grep -q "symbolic link" "$work/err" || fail "a linked lock: the line does not say why: $(cat "$work/err")"
[ "$(cat "$work/precious")" = "keep me" ] || fail "a linked lock: its target was written"

# Numbers out of range are refused as a bad command line.
for seed in " -1" "-1" "18446744073709551616" "1e3" "+5" ""; do
    expect 2 - "--seed '$seed'" --headless --body-report --seed "$seed"
done
expect 2 - "--scene beyond int" --scene 4294967396 --screenshot "$work/shot.png"
expect 2 - "--frames ' 5'" --screenshot "$work/shot.png" --frames " 5"
for clock in "0" "3601" "-5" "1.5" ""; do
    expect 2 - "--clock '$clock'" --headless --boot --data "$data" --save "$save" --clock "$clock"
done
grep -q "\-\-clock" "$work/err" || fail "--clock: the line does not name the option"
# Headless matches: the mode, the count and the limit in range, the tuning only with a match,
# a match only headless. None of them boots.
for bad in "--match 0" "--match 5" "--match 1x" "--match -1" "--match 1 --matches 0" "--match 1 --matches 1001" \
    "--match 1 --match-limit 0" "--match 1 --match-limit 36001" "--matches 2" "--match-limit 60"; do
    # shellcheck disable=SC2086
    expect 2 - "headless '$bad'" --headless $bad --data "$data" --save "$save"
    [ -s "$work/out" ] && fail "headless '$bad': the run went on"
done
grep -q "need --match MODE" "$work/err" || fail "--match-limit alone: the line does not say why"
expect 2 - "--match in a window" --match 1 --data "$data" --save "$save"
grep -q "\-\-match needs \-\-headless" "$work/err" || fail "--match in a window: the line does not say why"
expect 2 - "--match without a value" --headless --match

# An option given twice is a bad command line, whichever of its values would have won.
for bad in "--headless --match 1 --match 2" "--screenshot $work/a.png --screenshot $work/b.png" \
    "--headless --boot --save $save --save $work/other"; do
    # shellcheck disable=SC2086
    expect 2 - "twice '$bad'" $bad --data "$data"
    grep -q "is given more than once" "$work/err" || fail "twice '$bad': the line does not say why: $(cat "$work/err")"
    [ -s "$work/out" ] && fail "twice '$bad': the run went on"
done

# A good boot: 0, with stale temporaries of interrupted saves gone and live ones kept.
mkdir -p "$save"
: >"$save/prefs.json.tmp-999999999"
: >"$save/StatisticalDataInfo.json.bak.tmp-999999998"
sleep 30 &
live=$!
: >"$save/BagItemXML.xml.tmp-$live"
expect 0 - "good boot" --headless --boot --data "$data" --save "$save"
# One line per packaged table, each with the rows it read (the host's settings are no table).
tables=0
for path in "$data"/*.xml; do
    table=$(basename "$path")
    [ "$table" = HostSettings.xml ] && continue
    tables=$((tables + 1))
    grep -qE "^$table [1-9]" "$work/out" || fail "good boot: no rows listed for $table"
done
[ "$(wc -l <"$work/out")" -eq "$tables" ] || fail "good boot: not one line per table"
[ -e "$save/prefs.json.tmp-999999999" ] && fail "stale temporary left behind"
[ -e "$save/StatisticalDataInfo.json.bak.tmp-999999998" ] && fail "stale backup temporary left behind"
[ -e "$save/BagItemXML.xml.tmp-$live" ] || fail "a live process's temporary was removed"
kill "$live" 2>/dev/null

# A log beyond a few megabytes is rotated at start.
head -c 5000000 /dev/zero | tr '\0' 'x' >"$save/tumble.log"
expect 0 - "boot with a big log" --headless --boot --data "$data" --save "$save"
[ "$(wc -c <"$save/tumble.log.1")" -eq 5000000 ] || fail "the big log was not rotated to tumble.log.1"
[ "$(wc -c <"$save/tumble.log")" -lt 100000 ] || fail "the log was not started afresh"

# A table that does not read whole fails the boot after the per-table lines, and its line is short.
broken="$work/broken-data"
cp -r "$data" "$broken"
awk 'BEGIN { for (i = 0; i < 100000; i++) printf "<a>"; }' >"$broken/GameMode.xml"
for lang in English ChineseTraditional; do cp "$broken/GameMode.xml" "$broken/$lang/GameMode.xml"; done
expect 1 - "broken table" --headless --boot --data "$broken" --save "$work/save-broken"
[ "$(wc -l <"$work/out")" -eq "$tables" ] || fail "broken table: the per-table lines are missing"
grep -q "GameMode.xml 0" "$work/out" || fail "broken table: its row count is not 0"
grep -q "Exception path=$broken/GameMode.xml www.text=<a><a>" "$work/err" || fail "broken table: no failure line"
grep -q "table did not read whole: $broken/GameMode.xml" "$work/err" || fail "broken table: the boot does not name it"
longest=$(awk '{ if (length($0) > m) m = length($0) } END { print m }' "$work/err")
[ "$longest" -lt 600 ] || fail "broken table: a log line of $longest bytes"

# A ball kind listed twice is a broken table too: the boot keeps the rows before it and fails.
twice="$work/twice-data"
cp -r "$data" "$twice"
sed 's|</AllBall>|  <Ball Id="1" des="again" type="1" function="1" time="0" model="1" movetype="1" movetype2="4" /></AllBall>|' \
    "$data/AllBall.xml" >"$twice/AllBall.xml"
expect 1 - "ball listed twice" --headless --boot --data "$twice" --save "$work/save-twice"
grep -q "AllBall.xml $(grep -c '<Ball ' "$data/AllBall.xml")" "$work/out" || fail "ball listed twice: the rows before it are not kept"
grep -q "table did not read whole: $twice/AllBall.xml" "$work/err" || fail "ball listed twice: the boot does not name it"

# A bot line-up ending in ';' is a broken row too: the tiers before it stay and the boot fails.
lineup="$work/lineup-data"
cp -r "$data" "$lineup"
sed 's|</NPCDistribution>|  <item level="99" actiongroup="1,1,1,1;" /></NPCDistribution>|' \
    "$data/NPCDistribution.xml" >"$lineup/NPCDistribution.xml"
expect 1 - "bot line-up ending in ;" --headless --boot --data "$lineup" --save "$work/save-lineup"
grep -q "^NPCDistribution.xml $(grep -c '<item ' "$data/NPCDistribution.xml")$" "$work/out" ||
    fail "bot line-up ending in ;: the rows before it are not kept"
grep -q "table did not read whole: $lineup/NPCDistribution.xml" "$work/err" ||
    fail "bot line-up ending in ;: the boot does not name it"

# Damage the readers take in their stride still fails the boot, naming the table: a mode listed
# twice, garbage host settings, a translation that lost a row, a negative id, a ball of a negative
# physics type, a place's gold below 0.
for damage in "GameMode.xml|s/<mode type=\"2\"/<mode type=\"1\"/" "HostSettings.xml|s/.*/garbage/" \
    "English/LanguageXML.xml|/<text id=\"10002\"/d" "ImagesXML.xml|s/id=\"1024\"/id=\"-1\"/" \
    "AllBall.xml|s/ type=\"1\"/ type=\"-1\"/" "data.xml|s/>60</>-60</"; do
    file=${damage%%|*}
    dir="$work/damage-$(echo "$file" | tr '/' '-')"
    rm -rf "$dir" && cp -r "$data" "$dir"
    sed "${damage#*|}" "$data/$file" >"$dir/$file"
    expect 1 - "damaged $file" --headless --boot --data "$dir" --save "$dir-save"
    grep -q "damaged table: $dir/$file" "$work/err" || fail "damaged $file: the boot does not name it: $(head -c 300 "$work/err")"
done

# Elements nested deeper than a table allows are rejected at read time, and nothing grows.
deep="$work/deep-data"
cp -r "$data" "$deep"
awk 'BEGIN { for (i = 0; i < 200000; i++) printf "<Root>"; for (i = 0; i < 200000; i++) printf "</Root>"; }' >"$deep/BagItemXML.xml"
expect 1 - "deep bag" --headless --boot --data "$deep" --save "$work/save-deep"
grep -q "Exception path=$deep/BagItemXML.xml.*nest 200000 deep" "$work/err" || fail "deep bag: no rejection line"
[ -e "$work/save-deep/BagItemXML.xml" ] && fail "deep bag: a device copy was written from it"

# Saved files nested far deeper than any saved value are set aside with a line, and nothing
# grows: a boot made the copies, then each is replaced by a deep one.
deepsave="$work/save-deep-copies"
expect 0 - "boot before deep copies" --headless --boot --data "$data" --save "$deepsave"
for f in Misson.xml BagItemXML.xml MadelAward.xml; do
    awk 'BEGIN { for (i = 0; i < 5000; i++) printf "<a>"; for (i = 0; i < 5000; i++) printf "</a>"; }' >"$deepsave/$f"
done
{ printf '{"Gold":{"i":7},"x":'; awk 'BEGIN { for (i = 0; i < 70000; i++) printf "["; for (i = 0; i < 70000; i++) printf "]"; }'; printf '}'; } \
    >"$deepsave/prefs.json"
expect 0 - "boot with deep copies" --headless --boot --data "$data" --save "$deepsave"
for f in Misson.xml BagItemXML.xml MadelAward.xml; do
    [ -e "$deepsave/$f.corrupt-1" ] || fail "deep $f: not set aside"
    [ "$(wc -c <"$deepsave/$f")" -lt 100000 ] || fail "deep $f: the copy grew to $(wc -c <"$deepsave/$f") bytes"
done
grep -q 'preference "x" in prefs.json nests deeper than' "$work/err" || fail "deep prefs entry: no line names it"
longest=$(awk '{ if (length($0) > m) m = length($0) } END { print m }' "$work/err")
[ "$longest" -lt 600 ] || fail "deep copies: a log line of $longest bytes"

# The training played by a scripted newcomer: 0 and one JSON line on a fresh save, with
# "FristLogin" in its preferences; the same save has no training left to play: 1. Only headless.
train="$work/save-training"
expect 0 - "training" --headless --training --seed 3 --data "$data" --save "$train"
[ "$(wc -l <"$work/out")" -eq 1 ] || fail "training: not one line: $(head -c 600 "$work/out")"
for field in '{"training":"passed","seed":3,"lobby":true,"fristLogin":true,"steps":["consent",' \
    '"miss","box back","second ball",' '"leave","lobby"]'; do
    grep -qF -- "$field" "$work/out" || fail "training: no $field in: $(head -c 600 "$work/out")"
done
tr -d ' \n' <"$train/prefs.json" | grep -qF '"FristLogin":{"i":1}' || fail "training: \"FristLogin\" is not in the saved preferences"
expect 1 - "training again" --headless --training --data "$data" --save "$train"
grep -qF '"training":"failed"' "$work/out" || fail "training again: not reported as failed: $(head -c 600 "$work/out")"
grep -q "finished the training" "$work/err" || fail "training again: the line does not say why"
expect 2 - "--training in a window" --training --data "$data" --save "$train"
grep -q "\-\-training needs \-\-headless" "$work/err" || fail "--training in a window: the line does not say why"
# The same newcomer with the mouse alone passes on a fresh save too; --mouse plays nothing else.
expect 0 - "training by mouse" --headless --training --mouse --seed 3 --data "$data" --save "$work/save-training-mouse"
grep -qF '{"training":"passed","seed":3,' "$work/out" || fail "training by mouse: $(head -c 600 "$work/out")"
expect 2 - "--mouse without the training" --headless --boot --mouse --data "$data" --save "$train"
grep -q "\-\-mouse needs \-\-headless \-\-training" "$work/err" || fail "--mouse without the training: the line does not say why"

[ "$failures" -eq 0 ] && echo "all exit-code cases passed"
[ "$failures" -eq 0 ]
