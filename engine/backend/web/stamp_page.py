#!/usr/bin/env python3
"""Gives the browser page's program, script and data parts content-hashed names and writes the files that
name them: index.html (the names, each part's size, SHA-256 and files), the service worker (this version's
file list) and the web app manifest. A visitor's cache can then never pair a new program with an old data
part, and an update is a new set of names taken all at once.

stamp_page.py PAGE_DIR SOURCE_DIR   (PAGE_DIR holds emscripten's index.js and .wasm, the data parts with
                                     content-parts.json and the icons; SOURCE_DIR the page's index.html,
                                     sw.js and manifest.webmanifest)"""

import hashlib
import json
import os
import re
import shutil
import sys

BUILT = {"js": "index.js", "wasm": "index.wasm"}
ICONS = ["icon-192.png", "icon-512.png"]
HASHED = re.compile(r"^(index\.[0-9a-f]{12}\.(js|wasm|data)|content-[0-9]+\.[0-9a-f]{12}\.data)$")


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


def hashed_copy(page, name, hashed):
    target = os.path.join(page, hashed)
    if not os.path.exists(target):
        shutil.copyfile(os.path.join(page, name), target + ".part")
        os.replace(target + ".part", target)


def stamp(page, source):
    files = {}
    hashes = []
    for kind, name in BUILT.items():
        full = digest(os.path.join(page, name))
        hashes.append(full)
        files[kind] = f"index.{full[:12]}.{kind}"
        files[kind + "Size"] = os.path.getsize(os.path.join(page, name))
    with open(os.path.join(page, "content-parts.json"), encoding="utf-8") as f:
        packed = json.load(f)
    files["parts"] = []
    for number, part in enumerate(packed, 1):
        full = digest(os.path.join(page, part["data"]))
        hashes.append(full)
        files["parts"].append({"name": f"content-{number}.{full[:12]}.data", "hash": full,
                               "size": os.path.getsize(os.path.join(page, part["data"])), "files": part["files"]})
    files["version"] = hashlib.sha256("".join(sorted(hashes)).encode()).hexdigest()[:12]

    wanted = [files["js"], files["wasm"]] + [part["name"] for part in files["parts"]]
    for name in os.listdir(page):
        if HASHED.match(name) and name not in wanted:
            os.remove(os.path.join(page, name))
    for kind, name in BUILT.items():
        hashed_copy(page, name, files[kind])
    for part, built in zip(files["parts"], packed):
        hashed_copy(page, built["data"], part["name"])
    # What emscripten's own packer left in an older build of this folder.
    if os.path.exists(os.path.join(page, "index.data")):
        os.remove(os.path.join(page, "index.data"))

    with open(os.path.join(source, "index.html"), encoding="utf-8") as f:
        html = f.read()
    if "/*QUILLMERE_FILES*/{}" not in html:
        sys.exit("stamp_page.py: index.html has no /*QUILLMERE_FILES*/{} to fill in")
    html = html.replace("/*QUILLMERE_FILES*/{}", json.dumps(files, sort_keys=True))

    shutil.copyfile(os.path.join(source, "manifest.webmanifest"), os.path.join(page, "manifest.webmanifest"))
    # What the service worker keeps: the page itself under both its addresses and every file it loads.
    cached = ["./", "index.html", "manifest.webmanifest"] + ICONS + wanted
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
          "\n".join(["index.html", files["wasm"], files["js"]] + [part["name"] for part in files["parts"]]
                    + ["sw.js", "manifest.webmanifest"] + ICONS) + "\n")
    # The page last: it names files that are all in place by now.
    write(os.path.join(page, "index.html"), html)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    stamp(sys.argv[1], sys.argv[2])
