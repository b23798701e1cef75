#!/usr/bin/env bash
# Runs a test program under the sanitizers. LeakSanitizer's own tracer can crash at exit when a
# worker thread ends at that moment ("Tracer caught signal"): only that failure runs the program
# once more. Any other failure, or a second one, stands.
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
"$@" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && grep -q "Tracer caught signal" "$out"; then
  echo "LeakSanitizer's tracer crashed at exit; running the program once more"
  "$@"
  status=$?
fi
exit "$status"
