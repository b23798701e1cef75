#!/usr/bin/env bash
# Installs every Debian package the build, the app and the tests need.
# Quick when everything is present: apt runs only for what is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mapfile -t wanted < <(grep -v '^\s*#' "$here/packages.txt" | tr -s ' \t' '\n' | sed '/^$/d')
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# A freshly booted machine may be updating itself, or another set-up may be installing: wait
# for the package manager's locks (up to VESTREL_APT_LOCK_SECONDS, 20 minutes by default)
# instead of failing at once.
lock_wait="${VESTREL_APT_LOCK_SECONDS:-1200}"
deadline=$((SECONDS + lock_wait))
# Whether another process holds a lock of apt or dpkg (/proc/locks names files by inode).
locked() {
  local file
  for file in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock; do
    [ -e "$file" ] && grep -Eq ":$(stat -c %i "$file") " /proc/locks && return 0
  done
  return 1
}
wait_for_locks() {
  locked || return 0
  echo "Another package manager is running (the system may be updating itself); waiting up to $((deadline - SECONDS)) s for it."
  while locked; do
    [ $SECONDS -lt $deadline ] || { echo "The package manager is still busy; giving up." >&2; return 1; }
    sleep 2
  done
  echo "The package manager is free."
}
# apt waits for dpkg's lock itself, but not for the lock of the package lists: a run that
# failed while some lock is held runs again once it is free.
apt_get() {
  wait_for_locks
  until $sudo apt-get -o DPkg::Lock::Timeout=$((deadline - SECONDS)) "$@"; do
    locked || return 1
    wait_for_locks
  done
}
apt_get update
apt_get install -y --no-install-recommends "${missing[@]}"
