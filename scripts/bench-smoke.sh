#!/usr/bin/env bash
# Runs every bench/ program once in its short mode (VESTREL_BENCH_SHORT=1: a few frames per
# case, figures not checked), so a bench that no longer runs fails the run, and prints each
# one's figure lines. Each one runs with a fresh HOME and working folder: a bench that leaves
# anything in that home would have written into a user's data folder, and fails too, as does one
# whose standard output holds anything but figure lines (name=value pairs). Needs a display;
# test.sh runs it under Xvfb.
# usage: bench-smoke.sh [BUILD_DIR]
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0
for source in "$root"/bench/*.cpp; do
  name="$(basename "$source" .cpp)"
  home="$scratch/$name/home" work="$scratch/$name/work"
  mkdir -p "$home" "$work"
  if ! (cd "$work" && HOME="$home" VESTREL_BENCH_SHORT=1 timeout 600 "$build/bench/$name" \
      >"$scratch/$name/figures" 2>"$scratch/$name/log"); then
    echo "bench $name FAILED; the end of its log:"
    tail -n 40 "$scratch/$name/log"
    failed=1
  elif [ -n "$(ls -A "$home")" ]; then
    echo "bench $name FAILED: it wrote into the home folder:"
    (cd "$home" && find . | head -n 20)
    failed=1
  elif [ ! -s "$scratch/$name/figures" ]; then
    echo "bench $name FAILED: no figure line on standard output"
    failed=1
  elif grep -qv '=' "$scratch/$name/figures"; then
    echo "bench $name FAILED: standard output holds more than figure lines:"
    grep -v '=' "$scratch/$name/figures" | head -n 10
    failed=1
  else
    sed "s/^/bench $name ok: /" "$scratch/$name/figures"
  fi
done
exit "$failed"
