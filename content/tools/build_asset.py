#!/usr/bin/env python3
"""Builds one asset: build_asset.py MODULE NAME OUTPUT WORKDIR.

MODULE is a recipe module (art/, sound/, particles/, fonts/); its RECIPES map each file name it makes to a
function. Pictures come back as SVG and are rasterised by rsvg-convert; sounds are written as WAV and
encoded by lame; particle definitions come back as dicts and are written as XML property lists; fonts and
licences are copied."""

import os
import shutil
import subprocess
import sys
import tempfile

import paths  # noqa: F401  (puts the recipe folders on sys.path)
import plist
import svg


def build(module_name, name, output, workdir):
    module = __import__(module_name)
    recipe = module.RECIPES[name]
    os.makedirs(os.path.dirname(output), exist_ok=True)
    os.makedirs(workdir, exist_ok=True)
    stem = os.path.join(workdir, name.replace(" ", "_"))
    # Write next to the output and rename, so an interrupted build never leaves a half-written asset.
    fd, tmp = tempfile.mkstemp(prefix=".part-", dir=os.path.dirname(output))
    os.close(fd)
    try:
        if name.endswith(".png"):
            picture = recipe()
            svg.rasterise(picture.render(), stem + ".svg", tmp)
        elif name.endswith(".mp3"):
            wav = stem + ".wav"
            recipe(wav)
            bitrate = getattr(module, "BITRATE", {}).get(name, 96)
            subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), "--cbr", wav, tmp],
                           check=True)
        elif name.endswith(".plist"):
            with open(tmp, "w", encoding="utf-8") as f:
                f.write(plist.dumps(recipe()))
        else:
            shutil.copyfile(recipe(), tmp)
        os.chmod(tmp, 0o644)
        os.replace(tmp, output)
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    build(*sys.argv[1:])
