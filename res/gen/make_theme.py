#!/usr/bin/python3
"""Renders the built-in theme: every picture into res/skin/, the sounds into
res/sound/ and the English language file into res/lang/. Run it after
changing the palette, a shape, a picture or the built-in texts; what it
writes is committed."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import lang_files  # noqa: E402
import shapes  # noqa: E402
import sounds  # noqa: E402
import ingame_pictures  # noqa: E402
import keyboard_pictures  # noqa: E402
import toolkit_pictures  # noqa: E402
import scenepick_pictures  # noqa: E402

# Every module that contributes pictures offers pictures(): name -> builder;
# one whose pictures ship in another folder names it as SKIN_DIR.
MODULES = [toolkit_pictures, ingame_pictures, scenepick_pictures, keyboard_pictures]


def main():
    skin = os.path.join(HERE, "..", "skin")
    os.makedirs(skin, exist_ok=True)
    for module in MODULES:
        folder = getattr(module, "SKIN_DIR", skin)
        os.makedirs(folder, exist_ok=True)
        for name, build in sorted(module.pictures().items()):
            shapes.save(build(), os.path.join(folder, name))
    sounds.render(os.path.join(HERE, "..", "sound"))
    lang_files.render(os.path.join(HERE, "..", "lang"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
