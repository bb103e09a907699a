#!/usr/bin/python3
"""Renders the built-in theme: every picture into res/skin/ (or the folder
its module names), the sounds into res/sound/ and the English language
file into res/lang/. Run it after changing the palette, a shape, a picture
or the built-in texts; what it writes is committed.

With --check it renders into a temporary folder instead and exits 1 when
the committed files differ from what it makes (or a picture folder holds a
picture it no longer makes): the committed theme is up to date and the
generator gives the same bytes on every run."""

import filecmp
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..")
sys.path.insert(0, HERE)

import lang_files  # noqa: E402
import shapes  # noqa: E402
import sounds  # noqa: E402
import ingame_pictures  # noqa: E402
import keyboard_pictures  # noqa: E402
import key_test_pictures  # noqa: E402
import toolkit_pictures  # noqa: E402
import scenepick_pictures  # noqa: E402

# Every module that contributes pictures offers pictures(): name -> builder;
# one whose pictures ship in another folder names it as SKIN_DIR.
MODULES = [toolkit_pictures, ingame_pictures, scenepick_pictures, keyboard_pictures, key_test_pictures]


def picture_folders():
    """Each folder that pictures go to, with the modules that fill it."""
    folders = {}
    for module in MODULES:
        folder = os.path.normpath(getattr(module, "SKIN_DIR", os.path.join(RES, "skin")))
        folders.setdefault(folder, []).append(module)
    return sorted(folders.items())


def render(out=None):
    """Into the committed folders, or with out into out/: one pictures<N>
    folder for each picture folder, then sound/ and lang/."""
    for number, (folder, modules) in enumerate(picture_folders()):
        target = folder if out is None else os.path.join(out, "pictures%d" % number)
        os.makedirs(target, exist_ok=True)
        for module in modules:
            for name, build in sorted(module.pictures().items()):
                shapes.save(build(), os.path.join(target, name))
    res = RES if out is None else out
    sounds.render(os.path.join(res, "sound"))
    lang_files.render(os.path.join(res, "lang"))


def differences(made):
    """Files the generator makes that the committed folders lack or hold
    otherwise, and committed pictures it no longer makes."""
    pairs = [(os.path.join(made, "pictures%d" % n), folder, True) for n, (folder, _) in enumerate(picture_folders())]
    pairs += [(os.path.join(made, name), os.path.join(RES, name), False) for name in ("sound", "lang")]
    found = []
    for made_dir, committed_dir, pictures in pairs:
        shown = os.path.relpath(committed_dir, os.path.join(RES, ".."))
        for name in sorted(os.listdir(made_dir)):
            theirs = os.path.join(committed_dir, name)
            if not os.path.exists(theirs) or not filecmp.cmp(os.path.join(made_dir, name), theirs, shallow=False):
                found.append("%s/%s differs from what the generator makes" % (shown, name))
        if pictures:
            committed = set(n for n in os.listdir(committed_dir) if n.endswith(".png"))
            for name in sorted(committed - set(os.listdir(made_dir))):
                found.append("%s/%s is no longer made by the generator" % (shown, name))
    return found


def main(args):
    if args == ["--check"]:
        made = tempfile.mkdtemp(prefix="theme-")
        try:
            render(made)
            found = differences(made)
        finally:
            shutil.rmtree(made)
        for line in found:
            print(line, file=sys.stderr)
        return 1 if found else 0
    if args:
        print("usage: make_theme.py [--check]", file=sys.stderr)
        return 2
    render()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
