#!/usr/bin/env python3
"""Gives the browser page's program, script and data file content-hashed names and writes the files that
name them: index.html (the names, the data file's size and SHA-256), the service worker (this version's
file list) and the web app manifest. A visitor's cache can then never pair a new program with an old data
file, and an update is a new set of names taken all at once.

stamp_page.py PAGE_DIR SOURCE_DIR   (PAGE_DIR holds emscripten's index.js, .wasm and .data and the icons;
                                     SOURCE_DIR the page's index.html, sw.js and manifest.webmanifest)"""

import hashlib
import json
import os
import re
import shutil
import sys

BUILT = {"js": "index.js", "wasm": "index.wasm", "data": "index.data"}
ICONS = ["icon-192.png", "icon-512.png"]
HASHED = re.compile(r"^index\.[0-9a-f]{12}\.(js|wasm|data)$")


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def write(path, text):
    # Renamed in, so a server never hands out half a file.
    tmp = path + ".part"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def stamp(page, source):
    files = {}
    hashes = {}
    for kind, name in BUILT.items():
        full = digest(os.path.join(page, name))
        hashes[kind] = full
        files[kind] = f"index.{full[:12]}.{kind}"
    files["dataSize"] = os.path.getsize(os.path.join(page, BUILT["data"]))
    files["dataHash"] = hashes["data"]
    files["version"] = hashlib.sha256("".join(sorted(hashes.values())).encode()).hexdigest()[:12]

    for name in os.listdir(page):
        if HASHED.match(name) and name not in (files["js"], files["wasm"], files["data"]):
            os.remove(os.path.join(page, name))
    for kind, name in BUILT.items():
        target = os.path.join(page, files[kind])
        if not os.path.exists(target):
            shutil.copyfile(os.path.join(page, name), target + ".part")
            os.replace(target + ".part", target)

    with open(os.path.join(source, "index.html"), encoding="utf-8") as f:
        html = f.read()
    if "/*QUILLMERE_FILES*/{}" not in html:
        sys.exit("stamp_page.py: index.html has no /*QUILLMERE_FILES*/{} to fill in")
    html = html.replace("/*QUILLMERE_FILES*/{}", json.dumps(files, sort_keys=True))

    shutil.copyfile(os.path.join(source, "manifest.webmanifest"), os.path.join(page, "manifest.webmanifest"))
    # What the service worker keeps: the page itself under both its addresses and every file it loads.
    cached = ["./", "index.html", "manifest.webmanifest"] + ICONS + [files["js"], files["wasm"], files["data"]]
    version = files["version"]
    with open(os.path.join(source, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    for marker, value in (("/*QUILLMERE_VERSION*/''", json.dumps(version)),
                          ("/*QUILLMERE_CACHED*/[]", json.dumps(cached))):
        if marker not in worker:
            sys.exit(f"stamp_page.py: sw.js has no {marker} to fill in")
        worker = worker.replace(marker, value)
    write(os.path.join(page, "sw.js"), worker)
    # The files a visitor downloads, for the size figures of the tests and the benchmark.
    write(os.path.join(page, "page-files.txt"),
          "\n".join(["index.html", files["wasm"], files["data"], files["js"], "sw.js", "manifest.webmanifest"]
                    + ICONS) + "\n")
    # The page last: it names files that are all in place by now.
    write(os.path.join(page, "index.html"), html)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    stamp(sys.argv[1], sys.argv[2])
