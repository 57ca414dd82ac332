#!/usr/bin/env bash
# Builds the game and plays it in a window. Extra arguments go to the program (try --help); relative
# paths in them, and in a scenario's screenshots and dumps, start from where this was called.
set -euo pipefail
here=$PWD
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
cd "$here"
exec "$repo/build/release/quillmere" "$@"
