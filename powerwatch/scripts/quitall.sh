#!/bin/sh
# quitall.sh PID: ends the game or app that the shell PID runs (the launch
# hand-off script), its children first, then the shell itself. Quick, since
# the power key's repeat thread waits for it.
pid=$1
case $pid in
  '' | *[!0-9]*) echo "usage: quitall.sh PID" >&2; exit 2 ;;
esac

# The process and all its descendants, deepest first.
tree() {
  for child in $(pgrep -P "$1"); do
    tree "$child"
  done
  echo "$1"
}

victims=$(tree "$pid")
kill -TERM $victims 2>/dev/null
for _ in 1 2 3 4 5; do
  alive=""
  for p in $victims; do
    kill -0 "$p" 2>/dev/null && alive="$alive $p"
  done
  [ -z "$alive" ] && exit 0
  sleep 0.1
done
kill -KILL $alive 2>/dev/null
exit 0
