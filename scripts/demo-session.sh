#!/bin/sh
# A short session of the two state tools on the simulated device: the live
# settings slots, then the keys of the settings file. Each command is shown
# before what it prints, with a line on what it shows.
export PATH=/usr/zorvik/bin:$PATH

say() { printf '%s\n' "$@"; }

run() {
  echo "\$ $*"
  # Reads print their value without a line end; the output is shown whole.
  output=$("$@" 2>&1)
  status=$?
  [ -z "$output" ] || printf '%s\n' "$output"
  [ "$status" -eq 0 ] || echo "(exit status $status)"
  echo
  return "$status"
}

cat > /mnt/UDISK/system.json <<'JSON'
{
	"vol":	14,
	"brightness":	6,
	"language":	"en.lang",
	"dimtime":	300
}
JSON

say "== The console's settings, kept twice" \
    "The live settings are fourteen slots of a shared memory that every running" \
    "program reads and the key monitor changes at once (a volume key, say);" \
    "/mnt/UDISK/system.json is the stored copy, loaded into the slots when the" \
    "launcher starts and written when a settings page changes something." \
    "slotctl works on the slots, jsonprop on the file; neither touches the other." ""

say "-- The slots: no launcher has run in this fresh device yet, so nothing" \
    "   has loaded system.json into them and every slot still reads 0," \
    "   although the file says vol 14." ""
run slotctl
say "-- Slot 0 is the volume: set it to 12 (it prints the old and the new value)."
run slotctl 0 12
run slotctl 0
say "-- There are fourteen slots, 0 to 13, so slot 14 is refused:"
run slotctl 14

say "== The settings file /mnt/UDISK/system.json"
say "-- The slot change did not reach the file: it still holds vol 14."
run jsonprop vol
say "-- The language is a language file's name; these are the ones installed:"
languages=$(cd /usr/zorvik/res/lang && ls -- *.lang)
say "$languages" ""
for language in $languages; do
  run jsonprop language "$language"
done
run jsonprop vol 9
run jsonprop
say "-- jsonprop only changes keys the file already has, of the same kind." \
    "   This system.json has no \"wifi\" key, so it is refused and nothing is written:"
if ! run jsonprop wifi 1; then
  say "   (refused: \"wifi\" is not a key of /mnt/UDISK/system.json)" ""
fi
say "-- And the file change did not reach the slots: the volume slot still reads 12."
run slotctl 0
