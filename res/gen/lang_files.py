"""en.lang and its short file, written from the launcher's built-in table
of English texts (ui/default_texts.cpp), as the launcher itself would."""

import json
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from generated_source import write_or_check  # noqa: E402

SHORT_FIRST_ID = 88


def built_in_texts(source):
    with open(source, encoding="utf-8") as f:
        text = f.read()
    entries = re.findall(r'/\*\s*(\d+)\s*\*/\s*"((?:[^"\\]|\\.)*)"', text)
    texts = [json.loads('"%s"' % body) for _, body in entries]
    assert [int(i) for i, _ in entries] == list(range(len(texts))), "ids out of order"
    return texts


def _write(path, members):
    write_or_check(path, json.dumps(members, indent="\t"), False)


def render(source, lang_dir):
    os.makedirs(lang_dir, exist_ok=True)
    texts = built_in_texts(source)
    english = {"lang": "English"}
    english.update((str(i), t) for i, t in enumerate(texts))
    _write(os.path.join(lang_dir, "en.lang"), english)
    short = dict((str(i), texts[i]) for i in range(SHORT_FIRST_ID, len(texts)))
    _write(os.path.join(lang_dir, "en.lang.short"), short)
