# What every script here starts with, sourced after its usage line: the arguments
# TUMBLE DATA_DIR WORK_DIR as $tumble, $data and $work, a fresh work folder, and fail(), which
# says what failed and counts it in $failures.
tumble="$1"
data="$2"
work="$3"
failures=0
rm -rf "$work" && mkdir -p "$work" || exit 1

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
