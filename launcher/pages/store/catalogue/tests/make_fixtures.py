#!/usr/bin/env python3
"""Builds the store servers' files for the tests: two server roots, each
with its catalogue store/cache.zip and its package archives under
store/packages/.

    make_fixtures.py OUTDIR

OUTDIR/first   the first store: three categories with localised keys and
               icons, each count that of its entries as a server gives it
               (the parse's own tests cover a count above the entries),
               good and hostile packages
               (and, under badindex/ and outsidecache/, catalogues that must
               not replace a cache)
OUTDIR/second  the second store: one category with one package

The archives are the same on every run (fixed times and random bytes)."""

import io
import json
import os
import random
import stat
import struct
import sys
import zipfile
import zlib

TIME = (2024, 5, 1, 12, 0, 0)


def png(rgb, size=40):
    """A one-colour PNG picture of size x size pixels."""
    row = b"\0" + bytes(rgb) * size
    raw = zlib.compress(row * size)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


def entry(name, mode):
    info = zipfile.ZipInfo(name, TIME)
    info.create_system = 3
    info.external_attr = mode << 16
    if stat.S_ISDIR(mode):
        info.external_attr |= 0x10
    return info


class Archive:
    """A zip archive built in memory, entry by entry."""

    def __init__(self):
        self.buffer = io.BytesIO()
        self.zip = zipfile.ZipFile(self.buffer, "w", zipfile.ZIP_DEFLATED)

    def folder(self, name):
        self.zip.writestr(entry(name.rstrip("/") + "/", stat.S_IFDIR | 0o755), b"")
        return self

    def file(self, name, data, mode=0o644, stored=False):
        if isinstance(data, str):
            data = data.encode()
        kind = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
        self.zip.writestr(entry(name, stat.S_IFREG | mode), data, compress_type=kind)
        return self

    def raw(self, name, mode, data=b""):
        """An entry of any kind: a link (its target as data), a FIFO."""
        self.zip.writestr(entry(name, mode), data)
        return self

    def bytes(self):
        self.zip.close()
        return self.buffer.getvalue()


def config(package, label, names=None, **more):
    """An app's config.json; names: the package it names, when not its own."""
    values = {"label": label, "icon": "icon.png", "launch": "launch.sh", "package": names or package}
    values.update(more)
    return json.dumps(values, ensure_ascii=False, indent=1)


def app(package, label, extra=None):
    """A good package: its folder with config.json, launch script, icon."""
    archive = Archive().folder(package)
    archive.file(package + "/config.json", config(package, label, description=label + " for the tests"))
    archive.file(package + "/launch.sh", "#!/bin/sh\necho " + package + "\n", mode=0o755)
    archive.file(package + "/icon.png", png((40, 160, 220), 80))
    archive.folder(package + "/data").file(package + "/data/readme.txt", "data of " + package + "\n")
    if extra:
        extra(archive)
    return archive.bytes()


def with_config(package, names=None):
    return Archive().file(package + "/config.json", config(package, package, names))


def claimed_size(data, name, size):
    """The archive with the directory's unpacked size of one entry changed."""
    data = bytearray(data)
    pos = data.find(b"PK\x01\x02")
    while pos >= 0:
        name_length = struct.unpack_from("<H", data, pos + 28)[0]
        if data[pos + 46:pos + 46 + name_length] == name.encode():
            struct.pack_into("<I", data, pos + 24, size)
        pos = data.find(b"PK\x01\x02", pos + 4)
    return bytes(data)


def hostile_packages(rand):
    """Archives that must never install, by package name."""
    many = Archive()
    for i in range(10001):
        many.file("toomany/f%05d" % i, "")
    truncated = app("truncated", "Truncated")
    bigclaim = with_config("bigclaim").file("bigclaim/huge.bin", b"\0" * 1024).bytes()
    return {
        "abspath": with_config("abspath").file("/tmp/abspath-evil", "evil").bytes(),
        "dotdot": with_config("dotdot").file("dotdot/../../dotdot-evil", "evil").bytes(),
        "symlink": with_config("symlink")
        .raw("symlink/link", stat.S_IFLNK | 0o777, b"/mnt/SDCARD")
        .file("symlink/link/evil.txt", "evil")
        .bytes(),
        "outside": with_config("outside").file("other/evil.txt", "evil").bytes(),
        "wrongname": with_config("wrongname", names="hello").bytes(),
        "noconfig": Archive().folder("noconfig").file("noconfig/readme.txt", "no config").bytes(),
        "truncated": truncated[: len(truncated) // 2],
        "backslash": with_config("backslash").file("backslash\\..\\..\\backslash-evil", "evil").bytes(),
        "drive": with_config("drive").file("C:/drive-evil", "evil").bytes(),
        "fifo": with_config("fifo").raw("fifo/pipe", stat.S_IFIFO | 0o644).bytes(),
        "emptyname": with_config("emptyname").file("", "evil").bytes(),
        "toomany": many.bytes(),
        "bigclaim": claimed_size(bigclaim, "bigclaim/huge.bin", 0xF0000000),
        # Larger than the small storage of the full-disk tests: the first
        # cannot be downloaded there, the second downloads but cannot unpack.
        "random12m": with_config("random12m").file("random12m/data.bin", rand.randbytes(12 << 20), stored=True).bytes(),
        "zeros16m": with_config("zeros16m").file("zeros16m/data.bin", b"\0" * (16 << 20)).bytes(),
    }


def item(package, label, size, **more):
    values = {"package": package, "label": label, "description": label + " from the test store", "size": size,
              "version": "1.0", "date": "2024-05-01", "category": "test"}
    values.update(more)
    return values


def catalogue(index, categories, icons):
    """cache.zip: .cache with index.json, one file per category, icons."""
    archive = Archive().folder(".cache").file(".cache/index.json", json.dumps(index, ensure_ascii=False, indent=1))
    for name, content in categories.items():
        archive.file(".cache/" + name + ".json", json.dumps(content, ensure_ascii=False, indent=1))
    archive.folder(".cache/icons")
    for name, rgb in icons.items():
        archive.file(".cache/icons/" + name + ".png", png(rgb))
    return archive.bytes()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def first_store(root, rand):
    packages = {
        "hello": app("hello", "Hello"),
        "bigdemo": app("bigdemo", "Big Demo",
                       lambda a: a.file("bigdemo/data.bin", rand.randbytes(4 << 20), stored=True)),
    }
    good = dict(packages)
    packages.update(hostile_packages(rand))
    for name, data in packages.items():
        write(os.path.join(root, "store/packages", name + ".zip"), data)

    index = {
        "package": "zorvikstore", "label": "Zorvik Test Store", "description": "the first test store",
        "version": "1.0", "date": "2024-05-01", "cache": "cache.zip",
        "list": [
            {"package": "games", "label": "Games", "label.ch.lang": "游戏", "description": "Small games",
             "description.ch.lang": "小游戏", "version": "1", "date": "2024-05-01", "category": "games"},
            {"package": "tools", "label": "Tools", "description": "Archives that must not install",
             "version": "1", "date": "2024-05-01", "category": "tools"},
            {"package": "news", "label": "News", "description": "No packages yet"},
        ],
    }
    index["count"] = len(index["list"])
    games = {"list": [item("hello", "Hello", len(good["hello"]), **{"label.ch.lang": "你好"}),
                      item("bigdemo", "Big Demo", len(good["bigdemo"]),
                           description="A larger demo with four megabytes of its data")]}
    games["count"] = len(games["list"])
    hostile = [name for name in packages if name not in good]
    tools = {"count": len(hostile), "list": [item(name, name, len(packages[name])) for name in hostile]}
    icons = {"games": (220, 60, 60), "tools": (60, 180, 60), "hello": (240, 200, 40), "bigdemo": (120, 60, 200)}
    write(os.path.join(root, "store/cache.zip"), catalogue(index, {"games": games, "tools": tools}, icons))

    # Catalogues a Refresh must not take: an index that does not parse, an
    # entry outside the cache folder.
    bad = Archive().folder(".cache").file(".cache/index.json", "{\"count\": 2, \"list\": [").bytes()
    write(os.path.join(root, "badindex/store/cache.zip"), bad)
    outside = Archive().file(".cache/index.json", json.dumps(index)).file("evil.txt", "evil").bytes()
    write(os.path.join(root, "outsidecache/store/cache.zip"), outside)


def second_store(root):
    hello2 = app("hello2", "Hello Two")
    write(os.path.join(root, "store/packages/hello2.zip"), hello2)
    index = {"count": 1, "package": "secondstore", "label": "Second Store",
             "list": [{"package": "extras", "label": "Extras", "description": "From the second store"}]}
    extras = {"count": 1, "list": [item("hello2", "Hello Two", len(hello2))]}
    write(os.path.join(root, "store/cache.zip"),
          catalogue(index, {"extras": extras}, {"extras": (200, 120, 40), "hello2": (40, 200, 120)}))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    rand = random.Random(27)
    first_store(os.path.join(out, "first"), rand)
    second_store(os.path.join(out, "second"))
    write(os.path.join(out, "stamp"), b"")


if __name__ == "__main__":
    main()
