#!/bin/sh
# chargeglow.sh 1|0: switches the low-battery LED pattern (a slow red pulse
# on every LED) on or off through the LED animation driver.
leds=/sys/class/led_anim

put() {
  [ -e "$leds/$1" ] && printf '%s' "$2" > "$leds/$1"
}

case $1 in
  1)
    for group in m lr; do
      put effect_enable 1
      put "effect_rgb_hex_$group" FF0000
      put "effect_cycles_$group" 0
      put "effect_duration_$group" 1000
      put "effect_$group" 1
    done
    ;;
  0)
    put effect_m 0
    put effect_lr 0
    ;;
  *)
    echo "usage: chargeglow.sh 1|0" >&2
    exit 2
    ;;
esac
exit 0
