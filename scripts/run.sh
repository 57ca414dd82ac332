#!/usr/bin/env bash
# Builds the game and plays it in a window. Extra arguments go to the program (try --help).
# Until the game program exists, this plays the headless engine demo instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -x build/release/quillmere ]; then
  exec build/release/quillmere "$@"
fi
echo "run.sh: the game is not built yet; playing the engine demo (build/release/tools/demo/stage_demo)" >&2
exec build/release/tools/demo/stage_demo "$@"
