#!/usr/bin/env python3
"""Writes pinyin_table_data.cpp, the launcher's table of CJK code points
and their toned pinyin syllables, from the Unihan readings of Debian's
unicode-data package.

    ui/pinyin/gen_pinyin_table.py [--unicode-dir /usr/share/unicode] [--out FILE] [--check]

With --check nothing is written: the exit status says whether FILE is what
the script would write (0) or not (1).

The output depends only on the input files, so running the script again
reproduces the committed table byte for byte.

How a record is chosen:
  - Reading: the readings of kMandarin first, then those of kHanyuPinlu,
    kXHC1983, kTGHZ2013 and kHanyuPinyin, each turned into the table's form
    (lowercase letters, v for the u-umlaut in lv/lve/nv, nue for nu-umlaut-e,
    u after j q x y, tone digit 1-4, 5 for a toneless reading); the first one
    that belongs to the launcher's syllable vocabulary is taken. A
    compatibility ideograph reads as its canonical equivalent.
  - Pinned rows: a few characters have a fixed reading (PINNED), which wins
    over their Unihan readings; a few never get a record (EXCLUDED).
  - Membership: the compatibility and Extension B ideographs are fixed
    lists. In Extension A and the unified block some rows have fixed places
    (ANCHORS), which fixes how many records lie between them; where more
    characters have a reading, the best attested win: most reading fields,
    then a source in a mainland standard, then the lower code point.
  - Order: ascending code point, except U+55EF, which is kept last.
"""

import argparse
import bz2
import os
import re
import sys
import unicodedata

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from generated_source import write_or_check  # noqa: E402

READING_FIELDS = ["kMandarin", "kHanyuPinlu", "kXHC1983", "kTGHZ2013", "kHanyuPinyin"]

# toneless form : tone digits it occurs with
VOCABULARY = [
    "a:125 ai:1234 an:1234 ang:1234 ao:1234",
    "ba:12345 bai:1234 ban:134 bang:134 bao:1234 bei:1345 ben:134 beng:1234 bi:1234 "
    "bian:134 biao:134 bie:1234 bin:14 bing:134 bo:12345 bu:1234",
    "ca:134 cai:1234 can:1234 cang:124 cao:1234 ce:4 cen:12 ceng:124 cha:1234 chai:1234 "
    "chan:1234 chang:1234 chao:1234 che:134 chen:1234 cheng:1234 chi:1234 chong:1234 "
    "chou:1234 chu:1234 chua:4 chuai:1234 chuan:1234 chuang:1234 chui:1234 chun:123 "
    "chuo:124 ci:1234 cong:124 cou:34 cu:124 cuan:124 cui:1234 cun:1234 cuo:1234",
    "da:12345 dai:134 dan:134 dang:134 dao:134 de:25 deng:134 di:1234 dia:3 dian:1234 "
    "diao:134 die:124 ding:1234 diu:1 dong:134 dou:134 du:1234 duan:134 dui:134 dun:134 "
    "duo:1234",
    "e:1234 en:134 er:234",
    "fa:1234 fan:1234 fang:1234 fei:1234 fen:1234 feng:1234 fo:2 fou:234 fu:1234",
    "ga:1234 gai:134 gan:1234 gang:134 gao:134 ge:1234 gei:3 gen:134 geng:134 gong:134 "
    "gou:134 gu:1234 gua:134 guai:134 guan:134 guang:134 gui:1234 gun:134 guo:12345",
    "ha:12 hai:1234 han:1234 hang:1234 hao:1234 he:124 hei:1 hen:234 heng:124 hong:1234 "
    "hou:1234 hu:1234 hua:1234 huai:124 huan:1234 huang:1234 hui:1234 hun:1234 huo:1234",
    "ji:1234 jia:1234 jian:134 jiang:134 jiao:1234 jie:1234 jin:134 jing:134 jiong:134 "
    "jiu:1234 ju:1234 juan:134 jue:1234 jun:134",
    "ka:134 kai:134 kan:134 kang:1234 kao:134 ke:1234 ken:34 keng:13 kong:134 kou:134 "
    "ku:134 kua:134 kuai:134 kuan:134 kuang:1234 kui:1234 kun:134 kuo:34",
    "la:12345 lai:234 lan:234 lang:1234 lao:1234 le:45 lei:2345 leng:234 li:1234 lia:3 "
    "lian:234 liang:234 liao:1234 lie:134 lin:1234 ling:1234 liu:1234 long:234 lou:12345 "
    "lu:1234 luan:234 lun:1234 luo:1234 lv:234 lve:4",
    "ma:12345 mai:234 man:234 mang:23 mao:1234 me:5 mei:234 men:2345 meng:234 mi:1234 "
    "mian:234 miao:1234 mie:14 min:23 ming:234 miu:4 mo:12345 mou:1234 mu:234",
    "n:3 na:234 nai:234 nan:1234 nang:1234 nao:1234 ne:45 nei:34 nen:134 neng:24 ng:4 "
    "ni:1234 nian:234 niang:24 niao:34 nie:124 nin:23 ning:234 niu:1234 nong:234 nou:24 "
    "nu:234 nuan:34 nue:4 nuo:234 nv:34",
    "o:14 ou:1234",
    "pa:124 pai:1234 pan:1234 pang:1234 pao:1234 pei:1234 pen:123 peng:1234 pi:1234 "
    "pian:1234 piao:1234 pie:134 pin:1234 ping:12 po:1234 pou:1234 pu:1234",
    "qi:1234 qia:1234 qian:1234 qiang:1234 qiao:1234 qie:1234 qin:1234 qing:1234 "
    "qiong:123 qiu:1234 qu:1234 quan:1234 que:124 qun:123",
    "ran:23 rang:234 rao:234 re:34 ren:234 reng:124 ri:4 rong:234 rou:234 ru:234 ruan:23 "
    "rui:234 run:24 ruo:4",
    "sa:134 sai:1345 san:134 sang:13 sao:134 se:4 sen:1 seng:1 sha:134 shai:134 shan:134 "
    "shang:1345 shao:1234 she:1234 shen:1234 sheng:1234 shi:12345 shou:134 shu:1234 "
    "shua:134 shuai:134 shuan:14 shuang:134 shui:234 shun:34 shuo:14 si:134 song:134 "
    "sou:134 su:124 suan:134 sui:1234 sun:134 suo:134",
    "ta:134 tai:124 tan:1234 tang:1234 tao:1234 te:4 teng:12 ti:1234 tian:12345 tiao:1234 "
    "tie:134 ting:123 tong:1234 tou:1234 tu:1234 tuan:1234 tui:1234 tun:1234 tuo:1234",
    "wa:1234 wai:14 wan:1234 wang:1234 wei:1234 wen:1234 weng:134 wo:134 wu:1234",
    "xi:1234 xia:1234 xian:1234 xiang:1234 xiao:1234 xie:1234 xin:1234 xing:1234 "
    "xiong:124 xiu:1234 xu:1234 xuan:1234 xue:1234 xun:124",
    "ya:1234 yan:1234 yang:1234 yao:1234 ye:1234 yi:1234 yin:1234 ying:1234 yo:15 "
    "yong:1234 you:1234 yu:1234 yuan:1234 yue:134 yun:1234",
    "za:123 zai:134 zan:1234 zang:134 zao:1234 ze:24 zei:2 zen:34 zeng:134 zha:1234 "
    "zhai:1234 zhan:1234 zhang:134 zhao:1234 zhe:1234 zhen:134 zheng:134 zhi:1234 "
    "zhong:134 zhou:1234 zhu:1234 zhua:13 zhuai:34 zhuan:134 zhuang:14 zhui:134 zhun:134 "
    "zhuo:1234 zi:134 zong:134 zou:134 zu:123 zuan:134 zui:134 zun:134 zuo:1234",
]

RECORD_COUNT = 25360
# Rows whose place in the table is fixed: code point -> position. Between
# two neighbours the number of records is therefore fixed as well.
ANCHORS = {
    0x3400: 0, 0x3401: 1, 0x3404: 2, 0x343B: 26, 0x3576: 255, 0x4DB5: 5057,
    0x4E00: 5058, 0x4E86: 5176, 0x55EE: 7025, 0x55F0: 7026, 0x5973: 7886,
    0x7565: 14785, 0x7684: 15067, 0x8650: 18975, 0x884C: 19473, 0x8FD8: 21367,
    0x90FD: 21651, 0x91CD: 21857, 0x957F: 22775, 0x9FA5: 25308, 0x9FC3: 25309,
}
COMPATIBILITY = [0xF90E, 0xFA0C, 0xFA0D, 0xFA10, 0xFA12] + list(range(0xFA15, 0xFA1F)) + [
    0xFA22, 0xFA25, 0xFA26, 0xFA2A, 0xFA2B, 0xFA2C, 0xFA2D]
EXT_B = [0x20094, 0x200A2, 0x200A4, 0x20509, 0x205A5, 0x2070E, 0x20B74, 0x20CBF, 0x20F3B,
         0x21014, 0x215D7, 0x21FFA, 0x2298F, 0x22B46, 0x22CB7, 0x22DA3, 0x233B4, 0x241FE,
         0x24364, 0x243F2, 0x25725, 0x26102, 0x2690E, 0x2696F, 0x27D73, 0x27F2E, 0x29707]
# Kept at the very end of the table, out of code point order.
LAST_RECORD = 0x55EF

PINNED = {
    0x3400: "qiu1", 0x3401: "tian3", 0x3404: "kua4", 0x343B: "n3", 0x3576: "ng4",
    0x4DB5: "chi2", 0x4E00: "yi1", 0x4E86: "le5", 0x5973: "nv3", 0x7565: "lve4",
    0x7684: "de5", 0x8650: "nue4", 0x884C: "xing2", 0x8FD8: "huan2", 0x90FD: "du1",
    0x91CD: "zhong4", 0x957F: "chang2", 0x9FA5: "yu4", 0x9FC3: "shan3", 0xF90E: "la4",
    0xFA2D: "he4", 0x20094: "zi3", 0x29707: "juan3", 0x55EF: "en1",
}
EXCLUDED = {0x3402, 0x3403, 0x5CE0, 0x8FBC}

TONE_MARKS = {"\u0304": "1", "\u0301": "2", "\u030c": "3", "\u0300": "4"}
MAINLAND_SOURCE = re.compile(r"^G(0|1|3|5|7|8|E|KX|HZ|DZ)")


def vocabulary():
    allowed = set()
    for group in VOCABULARY:
        for item in group.split():
            form, tones = item.split(":")
            allowed.update(form + tone for tone in tones)
    return allowed


def read_unihan(path, wanted):
    """code point -> {field: value} for the fields in wanted."""
    fields = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cp, field, value = line.rstrip("\n").split("\t", 2)
            if field in wanted:
                fields.setdefault(int(cp[2:], 16), {})[field] = value
    return fields


def canonical_equivalents(path):
    """compatibility ideograph -> its single canonical code point."""
    equivalents = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            cols = line.split(";")
            if "CJK COMPATIBILITY IDEOGRAPH" in cols[1] and re.fullmatch(r"[0-9A-F]+", cols[5]):
                equivalents[int(cols[0], 16)] = int(cols[5], 16)
    return equivalents


def syllable(reading):
    """'lüè' -> 'lve4', 'le' -> 'le5', 'nüè' -> 'nue4', 'ǚ' after j/q/x/y -> u."""
    tone, letters = "5", ""
    for ch in unicodedata.normalize("NFD", reading.lower()):
        if ch in TONE_MARKS:
            tone = TONE_MARKS[ch]
        elif ch == "\u0308":
            if letters.endswith("u"):
                letters = letters[:-1] + "v"
        else:
            letters += ch
    if letters == "nve":
        letters = "nue"
    letters = re.sub(r"^([jqxy])v", r"\1u", letters)
    return letters + tone


def readings_of(entry):
    """All readings of one character, in field order, as syllables."""
    out = []
    for field in READING_FIELDS:
        value = entry.get(field)
        if not value:
            continue
        if field == "kMandarin":
            words = value.split()
        elif field == "kHanyuPinlu":
            words = [w.split("(")[0] for w in value.split()]
        elif field == "kHanyuPinyin":
            words = [r for w in value.split() for r in w.split(":")[1].split(",")]
        else:
            words = [w.split(":")[1] for w in value.split()]
        out += [syllable(w) for w in words]
    return out


class Chooser:
    def __init__(self, readings, sources, equivalents, allowed):
        self.readings = readings
        self.sources = sources
        self.equivalents = equivalents
        self.allowed = allowed

    def entry(self, cp):
        return self.readings.get(cp) or self.readings.get(self.equivalents.get(cp), {})

    def reading(self, cp):
        if cp in PINNED:
            return PINNED[cp]
        if cp in EXCLUDED:
            return None
        for s in readings_of(self.entry(cp)):
            if s in self.allowed:
                return s
        return None

    def rank(self, cp):
        entry = self.entry(cp)
        attested = sum(1 for f in READING_FIELDS if f in entry)
        mainland = bool(MAINLAND_SOURCE.match(self.sources.get(cp, {}).get("kIRG_GSource", "")))
        return (-attested, not mainland, cp)

    def between_anchors(self):
        """The anchors and, between each two, the best attested characters
        up to the number the anchors' positions leave room for."""
        anchors = sorted(ANCHORS.items())
        chosen = [anchors[0][0]]
        for (first, first_pos), (last, last_pos) in zip(anchors, anchors[1:]):
            room = last_pos - first_pos - 1
            candidates = [cp for cp in range(first + 1, last)
                          if cp != LAST_RECORD and self.reading(cp)]
            if len(candidates) < room:
                sys.exit("U+%04X..U+%04X: only %d characters have a reading, %d wanted"
                         % (first, last, len(candidates), room))
            chosen += sorted(sorted(candidates, key=self.rank)[:room]) + [last]
        return chosen

    def listed(self, cps):
        missing = [cp for cp in cps if not self.reading(cp)]
        if missing:
            sys.exit("no reading for " + ", ".join("U+%04X" % cp for cp in missing))
        return list(cps)


def render(records):
    lines = [
        "// Generated by gen_pinyin_table.py from the Unihan readings of Unicode's",
        "// character database (Debian package unicode-data). Do not edit; run the",
        "// script again instead.",
        '#include "pinyin_table.h"',
        "",
        "const PinyinSeed kPinyinSeeds[kPinyinRecordCount] = {",
    ]
    row = []
    for cp, s in records:
        row.append('{0x%04X, "%s"},' % (cp, s))
        if len(row) == 6:
            lines.append("    " + " ".join(row))
            row = []
    if row:
        lines.append("    " + " ".join(row))
    lines.append("};")
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--unicode-dir", default="/usr/share/unicode")
    parser.add_argument("--out", default=os.path.join(here, "pinyin_table_data.cpp"))
    parser.add_argument("--check", action="store_true",
                        help="compare with FILE instead of writing it")
    args = parser.parse_args()

    readings = read_unihan(os.path.join(args.unicode_dir, "Unihan_Readings.txt.bz2"),
                           set(READING_FIELDS))
    sources = read_unihan(os.path.join(args.unicode_dir, "Unihan_IRGSources.txt.bz2"),
                          {"kIRG_GSource"})
    equivalents = canonical_equivalents(os.path.join(args.unicode_dir, "UnicodeData.txt"))
    chooser = Chooser(readings, sources, equivalents, vocabulary())

    cps = (chooser.listed(chooser.between_anchors()) + chooser.listed(COMPATIBILITY)
           + chooser.listed(EXT_B) + chooser.listed([LAST_RECORD]))
    if len(cps) != RECORD_COUNT or len(set(cps)) != RECORD_COUNT:
        sys.exit("table would hold %d records, %d wanted" % (len(cps), RECORD_COUNT))

    text = render([(cp, chooser.reading(cp)) for cp in cps])
    write_or_check(args.out, text, args.check)


if __name__ == "__main__":
    main()
