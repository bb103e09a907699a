"""The key click and the background music, generated with sox."""

import os
import subprocess


def render(sound_dir):
    os.makedirs(sound_dir, exist_ok=True)
    click = os.path.join(sound_dir, "click.wav")
    music = os.path.join(sound_dir, "bgm.mp3")
    # A soft 18 ms tick: a low sine with a short rise, no hard attack.
    _sox(["-n", "-r", "44100", "-c", "2", "-b", "16", click + ".tmp.wav",
          "synth", "0.018", "sine", "1400", "fade", "h", "0.003", "0.018", "0.012", "vol", "0.25"], click)
    # A quiet pad of three notes that breathes slowly and loops cleanly.
    _sox(["-n", "-r", "44100", "-c", "2", music + ".tmp.mp3",
          "synth", "8", "sine", "196", "sine", "246.94", "sine", "293.66", "remix", "1,2,3", "1,2,3",
          "tremolo", "0.25", "35", "fade", "q", "1", "8", "1", "vol", "0.08"], music)


def _sox(args, final):
    tmp = args[[i for i, a in enumerate(args) if a.endswith((".tmp.wav", ".tmp.mp3"))][0]]
    # -R: the same output on every run, so regenerating changes nothing.
    subprocess.run(["sox", "-R"] + args, check=True)
    os.replace(tmp, final)
