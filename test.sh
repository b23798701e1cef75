#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; OpenGL tests run under Xvfb on Mesa.
# Then the whole suite once more with AddressSanitizer, UndefinedBehaviorSanitizer and leak
# detection, and a timed fuzz run of the JSON loaders. Any failure fails the run. The time of
# each stage is printed at the end, also when a stage failed.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
x() { xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX" "$@"; }

times=()
current=""
started=0
stage() {
  current="$1"
  shift
  started=$SECONDS
  "$@"
  times+=("$(printf '%-18s %5d s' "$current" $((SECONDS - started)))")
  current=""
}
report() {
  local status=$?
  [ -n "$current" ] && times+=("$(printf '%-18s %5d s  (failed)' "$current" $((SECONDS - started)))")
  echo "Stage times:"
  printf '  %s\n' "${times[@]}"
  printf '  %-18s %5d s\n' "total" "$SECONDS"
  [ -n "${GTEST_RANDOM_SEED:-}" ] && echo "Tests ran shuffled with seed $GTEST_RANDOM_SEED (replay: VESTREL_TEST_SEED=$GTEST_RANDOM_SEED ./test.sh)"
  exit "$status"
}
trap report EXIT

suite() { (cd "$root/build" && x ctest --output-on-failure -j "$(nproc)" "$@"); }

export LIBGL_ALWAYS_SOFTWARE=1
# Every test program runs its tests in an order drawn from one seed (GoogleTest shards first,
# then shuffles each shard), so a test that leans on an earlier one fails; the seed is printed
# to replay that order.
export GTEST_SHUFFLE=1
export GTEST_RANDOM_SEED="${VESTREL_TEST_SEED:-$((RANDOM % 99999 + 1))}"
echo "Tests run shuffled with seed $GTEST_RANDOM_SEED"
stage install "$root/scripts/install-deps.sh"
stage build "$root/scripts/build.sh" "$root/build"
# The threaded tests once more under ThreadSanitizer, in build-tsan/.
stage "ThreadSanitizer" "$root/scripts/tsan.sh" "$root/build-tsan"
stage suite suite "$@"
stage benches x "$root/scripts/bench-smoke.sh" "$root/build"
stage "sanitizer build" "$root/scripts/sanitize.sh" build "$root/build-asan"
stage "sanitizer suite" "$root/scripts/sanitize.sh" suite "$root/build-asan"
stage fuzz "$root/scripts/sanitize.sh" fuzz "$root/build-asan"
