"""Reads syscore/core/builtin_texts.inc, the one list of built-in English
texts, for the scripts that write files from it."""

import json
import os
import re

LIST_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "syscore", "core", "builtin_texts.inc")

# The short language files, which the other programs read, hold the texts
# from this id on.
SHORT_FIRST_ID = 88

_ENTRY = re.compile(r'\b(BUILTIN|TOOLKIT)_TEXT\(\s*(\d+)\s*,\s*(STRING_[A-Z0-9_]+)\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)')
_PIECE = re.compile(r'"((?:[^"\\]|\\.)*)"')
# The escapes C and JSON write alike; anything else would decode differently.
_ESCAPE = re.compile(r'\\(?![n"\\])')


class Text:
    def __init__(self, text_id, name, english, shared):
        self.id = text_id
        self.name = name
        self.english = english
        self.shared = shared  # also in the services library's table


def _decode(literals):
    body = "".join(_PIECE.findall(literals))
    if _ESCAPE.search(body):
        raise ValueError("unsupported escape in %r" % body)
    return json.loads('"%s"' % body)


def read(path=LIST_PATH):
    """The texts in id order; raises ValueError when the list breaks its rules."""
    with open(path, encoding="utf-8") as f:
        source = "".join(line for line in f if not line.lstrip().startswith("//"))
    texts = [Text(int(i), name, _decode(literals), kind == "BUILTIN") for kind, i, name, literals in _ENTRY.findall(source)]
    if len(texts) != source.count("_TEXT("):
        raise ValueError("an entry of %s does not read as BUILTIN_TEXT(id, STRING_NAME, \"text\")" % path)
    if [t.id for t in texts] != list(range(len(texts))):
        raise ValueError("ids of %s do not run from 0 without gaps" % path)
    if len({t.name for t in texts}) != len(texts):
        raise ValueError("a name of %s is used twice" % path)
    shared = [t.shared for t in texts]
    if shared != sorted(shared, reverse=True):
        raise ValueError("a toolkit text of %s comes before a shared one" % path)
    return texts
