#!/usr/bin/env bash
# The browser page's figures: what a visitor downloads (gzip -9, as a compressing server sends it), the
# start in headless Chromium (fresh profile each run: page ready, data in, program compiled, runtime up,
# first frame, title screen) and the frames of the loading and title screens, as the game costs them
# and as the browser paces them. Builds the page first (scripts/web.sh --no-serve).
# Usage: bash tools/bench/web_bench.sh [runs] [--cores LIST]   (default 5 runs; --cores 0,1 pins the
#        browser with taskset)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
runs=5
pin=()
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) [ $# -ge 2 ] || { echo "--cores needs a CPU list, e.g. 0,1" >&2; exit 2; }
             pin=(taskset -c "$2"); shift 2 ;;
    *[!0-9]*|'') echo "usage: bash tools/bench/web_bench.sh [runs] [--cores LIST]" >&2; exit 2 ;;
    *) runs="$1"; shift ;;
  esac
done

bash scripts/web.sh --no-serve >/dev/null
(cd tests/web && { [ -d node_modules/playwright-core ] || npm install --no-audit --no-fund >/dev/null; })

source scripts/web_page.sh
print_page_download
serve_page
"${pin[@]}" node tools/bench/web_bench.mjs "http://127.0.0.1:$port/" "$runs" | python3 -c '
import json, sys
d = json.load(sys.stdin)
print("start, ms since navigation (median, min-max, %d runs):" % next(iter(d["start_ms"].values()))["runs"])
for name, s in d["start_ms"].items():
    print("  %-22s %6d  (%d-%d)" % (name, s["median"], s["min"], s["max"]))
print("frames: game cost per frame (mean / max ms), browser frame interval (median / p95 ms), frames over 25 ms")
for screen, parts in d["frames"].items():
    for part, f in parts.items():
        print("  %-10s %-15s %5.2f / %5.2f   %5.1f / %5.1f   %d of %d" % (screen, part, f["game_ms_mean"],
              f["game_ms_max"], f["interval_ms_median"], f["interval_ms_p95"], f["over_budget"], f["intervals"]))
'
