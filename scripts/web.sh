#!/usr/bin/env bash
# Builds the browser version into build/web/ and serves it on 127.0.0.1.
# Usage: bash scripts/web.sh [--no-serve]   (QUILLMERE_WEB_PORT picks the port, 8080 by default)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/web_deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j"${WEB_JOBS:-4}"

[ "${1:-}" = "--no-serve" ] && exit 0
port="${QUILLMERE_WEB_PORT:-8080}"
echo "Quillmere in the browser: http://127.0.0.1:$port/ (Ctrl-C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web >/dev/null 2>&1
