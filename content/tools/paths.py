"""Where the recipe modules live; importing this puts their folders on sys.path."""

import os
import sys

CONTENT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ["tools", "art", "sound", "particles", "fonts"]

for folder in FOLDERS:
    p = os.path.join(CONTENT, folder)
    if p not in sys.path:
        sys.path.insert(0, p)


def module_file(name):
    for folder in FOLDERS:
        p = os.path.join(CONTENT, folder, name + ".py")
        if os.path.exists(p):
            return p
    raise KeyError(f"no recipe module named {name}")
