#!/bin/sh
# Makes and tears down the private Wine prefix of the Windows build tree's tests.
#   wine-prefix.sh setup PREFIX SCRATCH BUILD  make the prefix once, fence it, start the server
#   wine-prefix.sh cleanup PREFIX              stop the prefix's server
# WINEPREFIX, WINEDEBUG and WINEDLLOVERRIDES come from the test's environment.
set -eu
action=$1
prefix=$2
scratch=${3:-}
build=${4:-}
loader=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
export WINEPREFIX="$prefix"
ready="$prefix/.darvane-ready"
log="$(dirname "$prefix")/wineboot.log"

case "$action" in
setup)
  if [ ! -f "$ready" ]; then
    # A prefix without the mark is left over from an interrupted set-up: start again.
    "$server" -k >/dev/null 2>&1 || true
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    # No display: wineboot then opens no windows and needs no X server.
    if ! env -u DISPLAY "$loader" wineboot -i </dev/null >"$log" 2>&1; then
      cat "$log" >&2
      exit 1
    fi
    env -u DISPLAY "$loader" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
      /t REG_DWORD /d 0 /f </dev/null >>"$log" 2>&1
    # Wait until the server has written the registry to disk, so the mark means "complete".
    "$server" -w
    touch "$ready"
  fi
  # Fence the tests off from this machine: Z: reaches / and goes. B: is the build tree, so
  # that Wine names the test programs B:\... and they can start copies of themselves; S: is
  # the scratch folder the tests write to.
  rm -f "$prefix/dosdevices/z:" "$prefix/dosdevices/b:" "$prefix/dosdevices/s:"
  mkdir -p "$scratch"
  ln -s "$build" "$prefix/dosdevices/b:"
  ln -s "$scratch" "$prefix/dosdevices/s:"
  # One persistent server for all tests, so that each test program does not start its own.
  # It fails harmlessly when one already runs for this prefix.
  "$server" -p </dev/null >/dev/null 2>&1 || true
  # Start the prefix's resident processes (services, device drivers and, with a display, the
  # desktop) here, with their output going nowhere. Started by the first test instead, they
  # would keep that test's output pipe open and ctest would wait for it forever.
  "$loader" rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
  ;;
cleanup)
  "$server" -k >/dev/null 2>&1 || true
  ;;
*)
  echo "usage: wine-prefix.sh setup PREFIX SCRATCH BUILD | cleanup PREFIX" >&2
  exit 2
  ;;
esac
