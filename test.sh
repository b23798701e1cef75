#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; OpenGL tests run under Xvfb on Mesa.
# Then the whole suite once more with AddressSanitizer, UndefinedBehaviorSanitizer and leak
# detection, and a timed fuzz run of the JSON loaders. Any failure fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
# The MIDI tests once more under ThreadSanitizer, in build-tsan/.
"$root/scripts/tsan.sh" "$root/build-tsan"
cd "$root/build"
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX" \
  ctest --output-on-failure -j "$(nproc)" "$@"
xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX" "$root/scripts/bench-smoke.sh" "$root/build"
"$root/scripts/sanitize.sh" "$root/build-asan"
