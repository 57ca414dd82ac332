#!/usr/bin/env bash
# The browser build's end-to-end tests: builds the page, serves it on a free loopback port and plays it
# in Debian's headless Chromium (driven by playwright-core): the game played through a reload, the
# page's error messages, phone-sized screens with touch, and the page as an installed, offline game; then
# web.sh itself on a port that is taken. Screenshots and figures.json land in
# build/web-test/. Prints the page's download size (compressed) and the play test's figures.
# Usage: bash scripts/web_test.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if ! command -v chromium >/dev/null || ! command -v chromedriver >/dev/null; then
  as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
  as_root apt-get update
  as_root apt-get install -y chromium chromium-driver
fi
bash scripts/web.sh --no-serve
(cd tests/web && { [ -d node_modules/playwright-core ] || npm install --no-audit --no-fund; })

source scripts/web_page.sh
print_page_download
serve_page
status=0
# The page's smaller pictures against the game's own.
node tests/web/pictures_test.mjs build/web-build/assets build/web-build/page-assets || status=1
for test in play_test error_pages_test device_test app_test photo_test; do
  node "tests/web/$test.mjs" "http://127.0.0.1:$port/" build/web-test || status=1
done
# web.sh on a port that is taken says so, and how to choose another.
said=$(QUILLMERE_WEB_PORT="$port" timeout 120 bash scripts/web.sh 2>&1) && status=1
if grep -q "port $port on 127.0.0.1 is already in use; choose another with QUILLMERE_WEB_PORT=" <<<"$said"; then
  echo "web.sh on a taken port: ok"
else
  echo "web.sh on a taken port: FAILED: it said: $(tail -3 <<<"$said")"
  status=1
fi
[ "$status" -eq 0 ] && echo "web tests: passed" || echo "web tests: FAILED"
exit "$status"
