#!/usr/bin/env bash
# The whole suite with AddressSanitizer, UndefinedBehaviorSanitizer and leak detection (clang),
# in build-asan/ (or $2), and a timed fuzz run of every JSON loader from the seeds in
# tests/fuzz/corpus. Any report fails the run.
# usage: sanitize.sh [build|suite|fuzz|all] [BUILD_DIR]   (test.sh runs the three as stages)
# VESTREL_SANITIZE_JOBS caps the compile jobs and the parallel tests (default: cores and memory).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Compiler-cache entries hold paths relative to the checkout, so a clone in another folder
# reuses what an earlier build on this machine compiled.
export CCACHE_BASEDIR="$root"
step="${1:-all}"
build="${2:-$root/build-asan}"
fuzz_seconds="${VESTREL_FUZZ_SECONDS:-60}"
jobs=$(nproc)
# An instrumented compile takes more memory than a plain one: roughly 2 GB per job.
mem_jobs=$(( $(awk '/MemTotal/ {print int($2/2097152)}' /proc/meminfo) ))
[ "$mem_jobs" -ge 1 ] && [ "$mem_jobs" -lt "$jobs" ] && jobs=$mem_jobs
test_jobs=$(nproc)
if [ -n "${VESTREL_SANITIZE_JOBS:-}" ]; then
  jobs=$VESTREL_SANITIZE_JOBS
  test_jobs=$VESTREL_SANITIZE_JOBS
fi

export LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_x() { xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX" "$@"; }

build_tests() {
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESTREL_SANITIZE=ON >/dev/null
  cmake --build "$build" -j "$jobs" --target vestrel_tests
}

# A program failing only on LeakSanitizer's tracer crash runs once more (tests/retry-on-tracer-crash.sh).
run_suite() { (cd "$build" && run_x ctest --output-on-failure -j "$test_jobs"); }

# New inputs go to the build tree; the seeds in the source tree stay as they are. A crash
# leaves its input in build-asan/fuzz-artifacts/ to become a case of the normal tests.
fuzz() {
  mkdir -p "$build/fuzz-corpus" "$build/fuzz-artifacts"
  echo "Fuzzing the JSON loaders for ${fuzz_seconds} s"
  if ! run_x "$build/tests/fuzz_json_loaders" "$build/fuzz-corpus" "$root/tests/fuzz/corpus" \
      -max_total_time="$fuzz_seconds" -max_len=65536 -close_fd_mask=3 -detect_leaks=0 \
      -artifact_prefix="$build/fuzz-artifacts/" >"$build/fuzz.log" 2>&1; then
    tail -n 60 "$build/fuzz.log"
    echo "The fuzz run found a fault: see $build/fuzz-artifacts/"
    exit 1
  fi
  grep -E "^Done|stat::number_of_executed_units" "$build/fuzz.log" | tail -n 2 || true
}

case "$step" in
  build) build_tests ;;
  suite) run_suite ;;
  fuzz) fuzz ;;
  all) build_tests; run_suite; fuzz ;;
  *) echo "usage: $0 [build|suite|fuzz|all] [BUILD_DIR]" >&2; exit 2 ;;
esac
