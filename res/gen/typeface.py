"""The one typeface of the labels baked into pictures. cairo asks
fontconfig for the family, and fontconfig silently substitutes another
when it is not installed; the generator stops instead."""

import functools
import subprocess

import cairo

import palette

# fontconfig's weights for cairo's two: regular 80, bold 200.
_FC_WEIGHT = {False: 80, True: 200}


@functools.lru_cache(maxsize=None)
def resolved_families(family, bold):
    """The names of the family fontconfig picks for the request."""
    pattern = "%s:weight=%d:slant=0" % (family, _FC_WEIGHT[bold])
    found = subprocess.run(["fc-match", "-f", "%{family}", pattern], capture_output=True, text=True, check=True)
    return tuple(name.strip() for name in found.stdout.split(","))


def require(family, bold):
    resolved = resolved_families(family, bold)
    if family not in resolved:
        raise SystemExit("res/gen: the font family \"%s\" is not installed (fontconfig gives \"%s\"); "
                         "install it (scripts/deps.d/uitheme.txt) or change FONT_FAMILY in palette.py"
                         % (family, resolved[0]))


def select(ctx, size, bold=True):
    require(palette.FONT_FAMILY, bold)
    ctx.select_font_face(palette.FONT_FAMILY, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
