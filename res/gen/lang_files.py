"""en.lang and its short file, written from the one list of built-in
English texts (syscore/core/builtin_texts.inc), as the launcher itself
would."""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import builtin_texts  # noqa: E402
from generated_source import write_or_check  # noqa: E402


def _write(path, members):
    write_or_check(path, json.dumps(members, indent="\t"), False)


def render(lang_dir):
    os.makedirs(lang_dir, exist_ok=True)
    texts = [t.english for t in builtin_texts.read()]
    english = {"lang": "English"}
    english.update((str(i), t) for i, t in enumerate(texts))
    _write(os.path.join(lang_dir, "en.lang"), english)
    short = dict((str(i), texts[i]) for i in range(builtin_texts.SHORT_FIRST_ID, len(texts)))
    _write(os.path.join(lang_dir, "en.lang.short"), short)
