#!/bin/sh
# Runs a build step that needs an OpenGL context: on the display when there is one, else under
# Xvfb with Mesa's software renderer. A failure is reported but never fails the build; the step
# leaves its stamp missing and runs again at the next build.
if [ -n "${DISPLAY:-}" ]; then
  "$@"
elif command -v xvfb-run >/dev/null 2>&1; then
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 640x480x24 +extension GLX" "$@"
else
  false
fi || echo "warning: $1 did not finish; it runs again at the next build" >&2
exit 0
