#!/usr/bin/env bash
# Configures and builds into build/ (or $1). Shared by run.sh and test.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Compiler-cache entries hold paths relative to the checkout, so a clone in another folder
# reuses what an earlier build on this machine compiled.
export CCACHE_BASEDIR="$root"
build="${1:-$root/build}"
shift || true
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
jobs=$(nproc)
# Keep memory in bounds on small machines: roughly 1.5 GB per compile job.
mem_jobs=$(( $(awk '/MemTotal/ {print int($2/1572864)}' /proc/meminfo) ))
[ "$mem_jobs" -ge 1 ] && [ "$mem_jobs" -lt "$jobs" ] && jobs=$mem_jobs
cmake --build "$build" -j "$jobs"
