#!/usr/bin/env bash
# Installs what is missing, builds and starts Vestrel (under Xvfb when there is no display).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
"$root/scripts/install-desktop-entry.sh" "$root/build/bin/vestrel" || true
cd "$root/build/bin"
# A "vestrel://" link given here is opened once the app has started.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24 +extension GLX" ./vestrel "$@"
fi
exec ./vestrel "$@"
