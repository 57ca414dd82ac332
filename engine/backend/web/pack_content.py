#!/usr/bin/env python3
"""Packs the page's copy of the content into the data parts the page brings one after another
(content/page_parts.txt: the parts it lists, then one more with every other name of the manifest). Each
part is its files end to end; content-parts.json says which bytes of which part make which file. The
first part also carries the manifest and the list of every part's names, which the program checks its
files against as each part comes in.

pack_content.py ASSETS MANIFEST PARTS OUT   (ASSETS: the page's copy of the content; OUT: the page's folder)"""

import json
import os
import sys

ASSET_FOLDER = "/assets/"
# Where the program finds the two lists (engine/backend/web and game/program/web name them too).
MANIFEST_PATH = "/content-manifest.txt"
PARTS_PATH = "/content-parts.txt"


def names(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\r\n") for line in f if line.strip() and not line.startswith("#")]


def read_parts(path, manifest):
    parts = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\r\n")
            if line.startswith("## "):
                parts.append([])
            elif line.strip() and not line.startswith("#"):
                if not parts:
                    sys.exit(f"{path}:{number}: \"{line}\" comes before the first part's \"## \" line")
                if line not in manifest:
                    sys.exit(f"{path}:{number}: \"{line}\" is not in the content manifest")
                if any(line in part for part in parts):
                    sys.exit(f"{path}:{number}: \"{line}\" is in two parts")
                parts[-1].append(line)
    listed = {name for part in parts for name in part}
    parts.append([name for name in manifest if name not in listed])
    return parts


def write(path, data):
    # Renamed in, so a half-written part is never taken for a whole one.
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def pack(assets, manifest_path, parts_path, out):
    manifest = names(manifest_path)
    parts = read_parts(parts_path, manifest)
    listing = "".join(f"## part {i + 1}\n" + "".join(n + "\n" for n in part) for i, part in enumerate(parts))
    with open(manifest_path, "rb") as f:
        manifest_bytes = f.read()
    index = []
    for number, part in enumerate(parts, 1):
        entries = [(ASSET_FOLDER + name, os.path.join(assets, name)) for name in part]
        blobs = []
        files = []
        offset = 0
        if number == 1:
            for path, data in ((MANIFEST_PATH, manifest_bytes), (PARTS_PATH, listing.encode())):
                blobs.append(data)
                files.append([path, offset, len(data)])
                offset += len(data)
        for path, source in entries:
            with open(source, "rb") as f:
                data = f.read()
            blobs.append(data)
            files.append([path, offset, len(data)])
            offset += len(data)
        data_name = f"content-{number}.data"
        write(os.path.join(out, data_name), b"".join(blobs))
        index.append({"data": data_name, "files": files})
    write(os.path.join(out, "content-parts.json"), json.dumps(index).encode())


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    try:
        pack(*sys.argv[1:])
    except OSError as e:
        sys.exit(f"pack_content.py: {e.filename}: {e.strerror}")
