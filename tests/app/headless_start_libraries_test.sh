#!/usr/bin/env bash
# A start without a window loads no window stack: neither SDL2 nor the GL, X11, Wayland
# or sound server libraries it brings, and, sending nothing, no network stack (libcurl,
# OpenSSL), as the dynamic loader itself reports the files it opens (LD_DEBUG=files).
# The help, a headless run through the screens, a bot match.
set -uo pipefail
sheep=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {
  local name=$1
  shift
  LD_DEBUG=files "$@" > /dev/null 2> "$work/loaded" || true
  if ! grep -q 'file=' "$work/loaded"; then
    echo "FAIL: $name: the loader reported no file it opened"
    failures=$((failures + 1))
    return
  fi
  local unneeded
  unneeded=$(grep -oE 'file=[^ ]*(SDL2|GL|X11|xcb|wayland|pulse|asound|curl|ssl|crypto)[^ ]*' "$work/loaded" | sort -u)
  if [ -n "$unneeded" ]; then
    echo "FAIL: $name loads libraries only a window or a request needs: $(echo $unneeded)"
    failures=$((failures + 1))
  fi
}

check "--help" "$sheep" --help
check "headless run" "$sheep" --headless --frames 30 --data-dir "$work/run"
check "bot match" "$sheep" --level 1 --bot --frames 200 --data-dir "$work/match"

[ "$failures" -eq 0 ] && echo "PASS"
exit "$((failures > 0))"
