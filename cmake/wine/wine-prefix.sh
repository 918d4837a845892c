#!/bin/sh
# Makes and tears down the private Wine prefix of the Windows build tree's tests.
#   wine-prefix.sh setup PREFIX SCRATCH BUILD  make the prefix once, fence it, start the server
#   wine-prefix.sh cleanup PREFIX              stop the prefix's server, check the fence again
#   wine-prefix.sh check PREFIX                fail when the prefix reaches this machine's files
# WINEPREFIX, WINEDEBUG and WINEDLLOVERRIDES come from the test's environment.
set -eu
action=$1
prefix=$2
scratch=${3:-}
build=${4:-}
loader=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
export WINEPREFIX="$prefix"
# Wine links the profile's shell folders to the home folder and writes menu entries there:
# give it one of its own beside the prefix, never this machine's.
export HOME="$(dirname "$prefix")/home"
mkdir -p "$HOME"
ready="$prefix/.darvane-ready"
log="$(dirname "$prefix")/wineboot.log"

# Every link in the prefix that leads out of it, one per line: "link -> target". B: (the build
# tree) and S: (the scratch folder) are the two ways out that the tests are given. The serial
# and parallel ports (dosdevices/comN, lptN) lead to character devices under /dev: the prefix's
# device manager makes them again at every start, and Wine never deletes a device node, so
# they are no way to this machine's files.
links_out() {
  root=$(readlink -f "$prefix")
  find "$root" -type l | while IFS= read -r link; do
    case "$link" in "$root/dosdevices/b:" | "$root/dosdevices/s:") continue ;; esac
    target=$(readlink -m "$link")
    case "$target" in "$root" | "$root"/*) continue ;; esac
    case "$link" in
    "$root"/dosdevices/com[0-9]* | "$root"/dosdevices/lpt[0-9]*)
      case "$target" in /dev/*) [ -c "$target" ] && continue ;; esac
      ;;
    esac
    echo "$link -> $target"
  done
}

# Fails, naming them, when links out of the prefix remain.
check_fenced() {
  out=$(links_out)
  if [ -n "$out" ]; then
    echo "wine-prefix.sh: the prefix $prefix reaches this machine through:" >&2
    echo "$out" >&2
    return 1
  fi
}

# Wine makes the profile's Desktop, Documents, Downloads, Music, Pictures, Videos and Templates
# links to the home folder, and drive Z: a link to /: folders become plain empty folders, any
# other link out goes.
fence() {
  root=$(readlink -f "$prefix")
  links_out | while IFS= read -r line; do
    link=${line%% -> *}
    rm -f "$link"
    case "$link" in "$root/dosdevices/"*) ;; *) mkdir -p "$link" ;; esac
  done
}

case "$action" in
check)
  check_fenced
  ;;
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
  fence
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
  # Wine closes the desktop a second after its last user has ended, and the next program to
  # make a window starts it again with that program's environment and output: the keeper uses
  # it until the server stops (a keeper already there only answers). Trees that did not build
  # it (the benchmarks') go without.
  keeper="$build/wine/desktop_keeper.exe"
  if [ -n "$build" ] && [ -f "$keeper" ]; then
    kept="$prefix/drive_c/.darvane-desktop-kept"
    rm -f "$kept"
    "$loader" "$keeper" 'C:\.darvane-desktop-kept' </dev/null >/dev/null 2>&1 &
    # Up to 30 s for the keeper to have the desktop.
    tries=300
    while [ ! -f "$kept" ] && [ "$tries" -gt 0 ]; do sleep 0.1; tries=$((tries - 1)); done
    if [ ! -f "$kept" ]; then
      echo "wine-prefix.sh: the desktop keeper $keeper did not start" >&2
      exit 1
    fi
  fi
  # Checked last, once the prefix's own processes have started: none of them may have made a
  # way out again.
  check_fenced
  ;;
cleanup)
  "$server" -k >/dev/null 2>&1 || true
  # Nothing that ran in the prefix may have made a way out of it.
  check_fenced
  ;;
*)
  echo "usage: wine-prefix.sh setup PREFIX SCRATCH BUILD | cleanup PREFIX | check PREFIX" >&2
  exit 2
  ;;
esac
