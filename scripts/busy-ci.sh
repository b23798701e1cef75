#!/usr/bin/env bash
# Runs the test suite as CI may: on two cores that a CPU load (stress-ng) keeps busy at the same
# time, in an order shuffled from a seed that is printed, so that a test leaning on timing
# fails here rather than by chance in CI. Uses the build trees that ./test.sh makes.
# usage: busy-ci.sh [suite|sanitizer] [SEED]
#   suite      the whole suite from build/
#   sanitizer  the whole suite with the sanitizers from build-asan/
# VESTREL_BUSY_CORES picks the cores (default 0,1); replay an order with the printed seed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-suite}"
seed="${2:-$((RANDOM % 99999 + 1))}"
cores="${VESTREL_BUSY_CORES:-0,1}"
count=$(( $(tr ',' '\n' <<<"$cores" | wc -l) ))

case "$mode" in
  suite) build="$root/build" ;;
  sanitizer) build="$root/build-asan" ;;
  *) echo "usage: $0 [suite|sanitizer] [SEED]" >&2; exit 2 ;;
esac
[ -f "$build/CTestTestfile.cmake" ] || { echo "No tests in $build: run ./test.sh first." >&2; exit 2; }

stress-ng --cpu "$count" --taskset "$cores" --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null || true' EXIT

export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed"
echo "Running the $mode on cores $cores beside a CPU load of $count, shuffled with seed $seed"
start=$SECONDS
status=0
if [ "$mode" = suite ]; then
  export LIBGL_ALWAYS_SOFTWARE=1
  (cd "$build" && taskset -c "$cores" xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX" \
    ctest --output-on-failure -j "$count") || status=$?
else
  VESTREL_SANITIZE_JOBS="$count" taskset -c "$cores" "$root/scripts/sanitize.sh" suite "$build" || status=$?
fi
echo "The $mode took $((SECONDS - start)) s on cores $cores with seed $seed (replay: $0 $mode $seed)"
exit "$status"
