# Shared by the browser tests and the browser benchmark (sourced, not run): the page's download size
# and a loopback server for it. Both expect the current folder to be the repository's root.

# What a visitor downloads, in bytes: raw and as a compressing server sends it (gzip -9).
print_page_download() {
  echo "page download, bytes (raw -> gzip -9):"
  local total=0 file raw packed
  for file in index.wasm index.data index.js index.html; do
    raw=$(stat -c %s "build/web/$file")
    packed=$(gzip -9 -c "build/web/$file" | wc -c)
    total=$((total + packed))
    printf '  %-11s %9d -> %9d\n' "$file" "$raw" "$packed"
  done
  printf '  %-11s %9s    %9d (%d KiB)\n' total '' "$total" $((total / 1024))
}

# Serves build/web on a free loopback port, stopped when the calling script exits; sets `port`.
serve_page() {
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web >/dev/null 2>&1 &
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
