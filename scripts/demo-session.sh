#!/bin/sh
# A short session of the two state tools on the simulated device: the live
# settings slots, then the keys of the settings file. Each command is shown
# before what it prints.
export PATH=/usr/zorvik/bin:$PATH

run() {
  echo "\$ $*"
  # Reads print their value without a line end; the output is shown whole.
  output=$("$@" 2>&1)
  status=$?
  [ -z "$output" ] || printf '%s\n' "$output"
  [ "$status" -eq 0 ] || echo "(exit status $status)"
  echo
}

cat > /mnt/UDISK/system.json <<'JSON'
{
	"vol":	14,
	"brightness":	6,
	"language":	"en.lang",
	"dimtime":	300
}
JSON

echo "== live settings slots (key shared memory)"
run slotctl
run slotctl 0 12
run slotctl 0
run slotctl 14

echo "== settings file /mnt/UDISK/system.json"
run jsonprop vol
run jsonprop language ch.lang
run jsonprop
run jsonprop wifi 1
