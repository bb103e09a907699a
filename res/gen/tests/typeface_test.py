#!/usr/bin/python3
"""The generator's one typeface: a family fontconfig would replace stops
it, and the family is the one of the font installed as regular.ttf, so
baked-in labels match the labels the toolkit draws."""

import os
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

import palette  # noqa: E402
import typeface  # noqa: E402


class Typeface(unittest.TestCase):
    def test_installed_family_passes(self):
        for bold in (False, True):
            typeface.require(palette.FONT_FAMILY, bold)

    def test_missing_family_stops_the_generator(self):
        with self.assertRaises(SystemExit) as stop:
            typeface.require("Zorvik No Such Sans", True)
        self.assertIn('"Zorvik No Such Sans" is not installed', str(stop.exception.code))

    def test_family_is_the_one_of_regular_ttf(self):
        with open(os.path.join(HERE, "..", "..", "CMakeLists.txt"), encoding="utf-8") as f:
            regular = re.search(r'set\(ZORVIK_FONT_REGULAR "([^"]+)"', f.read()).group(1)
        families = subprocess.run(["fc-query", "-i", "0", "-f", "%{family}", regular], capture_output=True, text=True,
                                  check=True).stdout.split(",")
        self.assertIn(palette.FONT_FAMILY, families)


if __name__ == "__main__":
    unittest.main()
