#!/usr/bin/env bash
# Installs the desktop entry for this user so that "vestrel://" links open in the app built
# here (a running instance receives them). Best effort: never fails the caller.
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/bin/vestrel}"
applications="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$applications" 2>/dev/null || exit 0
escaped=$(printf '%s' "$binary" | sed -e 's/[\\"`$]/\\\\&/g' -e 's/[&|]/\\&/g')
sed "s|@VESTREL_BIN@|$escaped|" "$root/scripts/vestrel.desktop" > "$applications/vestrel.desktop" 2>/dev/null || exit 0
if command -v xdg-mime >/dev/null 2>&1; then
  xdg-mime default vestrel.desktop x-scheme-handler/vestrel >/dev/null 2>&1 || true
fi
if command -v update-desktop-database >/dev/null 2>&1; then
  update-desktop-database "$applications" >/dev/null 2>&1 || true
fi
exit 0
