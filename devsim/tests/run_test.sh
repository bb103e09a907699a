#!/usr/bin/env bash
# devsim/run itself: exit status and stdin pass through, bad command lines
# are refused, and no temporary folder is left behind.
set -uo pipefail
run=$1 stage=$2
fails=0
check() { # name expected actual
  if [[ $2 == "$3" ]]; then echo "ok   $1"; else echo "FAIL $1: expected [$2], got [$3]"; fails=$((fails + 1)); fi
}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/devsim-run-test.XXXXXX")
copies=()
trap 'rm -rf "$tmp" "${copies[@]}"' EXIT
export TMPDIR=$tmp

"$run" --stage "$stage" -- /bin/sh -c 'exit 7'
check "exit status passes through" 7 $?
"$run" --stage "$stage" -- /bin/sh -c 'kill -TERM $$'
check "a signal gives 128+signal" 143 $?
check "stdin passes through" "piped" "$(echo piped | "$run" --stage "$stage" -- cat)"
"$run" --stage "$stage" -- /nonexistent/program 2>/dev/null
check "a missing program gives 127" 127 $?
"$run" --bogus -- true 2>/dev/null
check "an unknown option gives 2" 2 $?
"$run" --stage "$stage" --uid 1000 -- /bin/sh -c 'test "$(id -u)" = 1000'
check "--uid runs as that user" 0 $?
check "--xvfb-size sets the screen" "720x1280" \
  "$("$run" --stage "$stage" --xvfb-size 720x1280 -- xdpyinfo | sed -n 's/^ *dimensions: *\([0-9x]*\) pixels.*/\1/p')"
"$run" --xvfb-size 720 -- true 2>/dev/null
check "a size without a height gives 2" 2 $?
mkdir -p "$tmp/keep"
"$run" --stage "$stage" --log "$tmp/keep" -- /bin/sh -c 'reboot now'
check "--log keeps the records" '["reboot","now"]' "$(cat "$tmp/keep/calls.log")"
check "no work folder is left" "" "$(ls "$tmp" | grep -v '^keep$')"
"$run" --stage "$stage" --sdcard "$tmp/keep/card" -- /bin/sh -c 'echo rom > /mnt/SDCARD/a.nes'
check "--sdcard is the card" "rom" "$(cat "$tmp/keep/card/a.nes")"
# A folder left by a run that was killed outright goes with the next run.
mkdir "$tmp/devsim.killed" && echo 999999999 >"$tmp/devsim.killed/owner"
"$run" --stage "$stage" -- true
check "a killed run's folder is swept" "" "$(ls "$tmp" | grep -v '^keep$')"
# A sandbox that is still running when the script gets a signal ends with it.
"$run" --stage "$stage" -- sleep 61.2345 &
pid=$!
sleep 0.5
kill -TERM $pid
wait $pid
check "a signalled run ends" 143 $?
sleep 0.2
check "a signalled run leaves no folder" "" "$(ls "$tmp" | grep -v '^keep$')"
# The sandbox's processes die with it, which the kernel may finish a moment later.
for _ in $(seq 50); do pgrep -f '^sleep 61.2345$' >/dev/null || break; sleep 0.1; done
check "a signalled run leaves no sandbox" "" "$(pgrep -f '^sleep 61.2345$' || true)"
# Started by an ordinary user (where this runs as root and such a user can
# reach the checkout): the device is the same.
if ((EUID == 0)) && command -v runuser >/dev/null && runuser -u nobody -- test -x "$run" 2>/dev/null &&
   runuser -u nobody -- test -r "$stage/../devsim/devsim-init" 2>/dev/null; then
  out=$(env -u TMPDIR runuser -u nobody -- "$run" --stage "$stage" -- /bin/sh -c \
        'id -u; poweroff; echo mem > /sys/power/state; cat /sys/power/state $DEVSIM_LOG/calls.log')
  check "an ordinary user's run" $'0\nmem\n["poweroff"]' "$out"
else
  echo "skip an ordinary user's run (not root, or no user can reach the checkout)"
fi
# A checkout below /tmp or /var/tmp, which the device has fresh, with a
# space in its path: the device's own folders show nothing of it, and the
# program, its arguments and the working folder, given as the host sees
# them, are found in the device's source tree.
for base in /tmp /var/tmp; do
  if [[ ! -d $base || ! -w $base ]]; then
    echo "skip a checkout below $base (cannot write there)"
    continue
  fi
  copy=$(mktemp -d "$base/devsim-run-test.XXXXXX")
  copies+=("$copy")
  checkout="$copy/check out"
  mkdir -p "$checkout/devsim"
  cp -R "$(dirname "$run")"/{run,standins,tree} "$checkout/devsim/"
  printf '#!/bin/sh\nprintf "%%s|%%s|%%s\\n" "$0" "$1" "$PWD"\n' >"$checkout/probe"
  chmod +x "$checkout/probe"
  out=$(cd "$checkout/devsim" && ./run --stage "$stage" -- /bin/sh -c 'ls -A /tmp /var /mnt && exec "$0" "$1"' \
        "$checkout/probe" "$checkout/devsim/tree")
  check "a checkout below $base" \
    $'/mnt:\nSDCARD\nUDISK\n\n/tmp:\n\n/var:\npadbridged\n/run/devsim/source/probe|/run/devsim/source/devsim/tree|/run/devsim/source/devsim' \
    "$out"
done
exit $((fails > 0))
