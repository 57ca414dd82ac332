# Shared by the browser tests and the browser benchmark (sourced, not run): the page's download size
# and a loopback server for it. Both expect the current folder to be the repository's root.

# What a visitor downloads, in bytes: raw and as a compressing server sends it (gzip -9).
print_page_download() {
  echo "page download, bytes (raw -> gzip -9):"
  local total=0 file raw packed
  # The page lists its own files (their names carry their content's hash).
  while read -r file; do
    raw=$(stat -c %s "build/web/$file")
    packed=$(gzip -9 -c "build/web/$file" | wc -c)
    total=$((total + packed))
    printf '  %-24s %9d -> %9d\n' "$file" "$raw" "$packed"
  done < build/web/page-files.txt
  printf '  %-24s %9s    %9d (%d KiB)\n' total '' "$total" $((total / 1024))
}

# Serves build/web on a free loopback port, stopped when the calling script exits; sets `port`. It
# compresses as a web server would (gzip, for a browser that asks) and sends the wasm type;
# PAGE_SERVER_TALLY=FILE counts what it sends.
serve_page() {
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 - "$port" build/web >/dev/null 2>&1 <<'SERVE' &
import functools, gzip, http.server, os, sys

port, folder = int(sys.argv[1]), sys.argv[2]
# PAGE_SERVER_TALLY names a file that gets a line per compressed response: its bytes and path.
tally = os.environ.get("PAGE_SERVER_TALLY")
packed = {}  # (path, mtime) -> gzip bytes

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().do_GET()
        key = (path, os.path.getmtime(path))
        if key not in packed:
            with open(path, "rb") as f:
                packed[key] = gzip.compress(f.read(), 6)
        body = packed[key]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.wfile.write(body)
        if tally:
            with open(tally, "a") as f:
                f.write(f"{len(body)} {self.path}\n")

http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder)).serve_forever()
SERVE
  page_server=$!
  trap 'kill "$page_server" 2>/dev/null' EXIT
  local _
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the page server on port $port did not answer" >&2
  return 1
}
