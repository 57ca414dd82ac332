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
# A quiet static server (no line per request) that says why it cannot start.
exec python3 - "$port" build/web <<'SERVE'
import errno, functools, http.server, sys

port, folder = sys.argv[1], sys.argv[2]
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(port)),
                                             functools.partial(Quiet, directory=folder))
except ValueError:
    sys.exit(f"web.sh: QUILLMERE_WEB_PORT={port} is not a port number")
except OSError as e:
    if e.errno == errno.EADDRINUSE:
        sys.exit(f"web.sh: port {port} on 127.0.0.1 is already in use; choose another with "
                 f"QUILLMERE_WEB_PORT=8081 bash scripts/web.sh")
    sys.exit(f"web.sh: cannot serve on port {port}: {e.strerror}")
print(f"Quillmere in the browser: http://127.0.0.1:{port}/ (Ctrl-C stops it)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
SERVE
