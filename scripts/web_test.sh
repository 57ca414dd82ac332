#!/usr/bin/env bash
# The browser build's end-to-end tests: builds the page, serves it on a free loopback port and plays it
# in Debian's headless Chromium (driven by playwright-core): the game played through a reload, the
# page's error messages, and phone-sized screens with touch. Screenshots and figures.json land in
# build/web-test/. Prints the page's download size (compressed) and the play test's figures.
# Usage: bash scripts/web_test.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if ! command -v chromium >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y chromium; else sudo apt-get install -y chromium; fi
fi
bash scripts/web.sh --no-serve
(cd tests/web && { [ -d node_modules/playwright-core ] || npm install --no-audit --no-fund; })

source scripts/web_page.sh
print_page_download
serve_page
status=0
for test in play_test error_pages_test device_test photo_test; do
  node "tests/web/$test.mjs" "http://127.0.0.1:$port/" build/web-test || status=1
done
[ "$status" -eq 0 ] && echo "web tests: passed" || echo "web tests: FAILED"
exit "$status"
