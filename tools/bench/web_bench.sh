#!/usr/bin/env bash
# The browser page's figures: what a visitor downloads (gzip -9, as a compressing server sends it), the
# start in headless Chromium (fresh profile each run: page ready, each data part in, program compiled,
# runtime up, first frame, title screen; on two emulated mobile links first frame, title, all content in
# and the bytes before the first frame and in all) and the frames of the loading and title screens, as
# the game costs them and as the browser paces them. Builds the page first (scripts/web.sh --no-serve).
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
PAGE_SERVER_TALLY=$(mktemp)
export PAGE_SERVER_TALLY
serve_page
trap 'kill "$page_server" 2>/dev/null; rm -f "$PAGE_SERVER_TALLY"' EXIT
"${pin[@]}" node tools/bench/web_bench.mjs "http://127.0.0.1:$port/" "$runs" "$PAGE_SERVER_TALLY" | python3 -c '
import json, sys
d = json.load(sys.stdin)
print("start, ms since navigation (median, min-max, %d runs):" % next(iter(d["start_ms"].values()))["runs"])
for name, s in d["start_ms"].items():
    print("  %-22s %6d  (%d-%d)" % (name, s["median"], s["min"], s["max"]))
print("emulated links, 390x844 at a pixel ratio of 3, fresh profile (median, min-max):")
for name, l in d["links"].items():
    print("  %s (%d kbit/s, %d ms): first frame %d ms (%d-%d), title %d ms (%d-%d), %d runs" % (
        name, l["kbit"], l["latency"], l["first_frame_ms"]["median"], l["first_frame_ms"]["min"],
        l["first_frame_ms"]["max"], l["title_ms"]["median"], l["title_ms"]["min"], l["title_ms"]["max"],
        l["title_ms"]["runs"]))
    print("    all content in %d ms (%d-%d)" % (l["all_content_ms"]["median"], l["all_content_ms"]["min"],
          l["all_content_ms"]["max"]))
    whole = l.get("bytes_in_all", {}).get("median")
    print("    bytes before the first frame %d, in all %s" % (l["bytes_before_first_frame"]["median"],
          "%d" % whole if whole is not None else "?"))
print("frames: game cost per frame (mean / max ms), browser frame interval (median / p95 ms) and fps, frames over 25 ms,")
print("        frames drawn / left out (like the one before), share of the canvas a frame drew on average")
for screen, parts in d["frames"].items():
    for part, f in parts.items():
        share = f["redrawn_share"]
        print("  %-10s %-15s %5.2f / %5.2f   %5.1f / %5.1f  %5.1f fps   %d of %d   %d / %d  %s" % (screen, part,
              f["game_ms_mean"], f["game_ms_max"], f["interval_ms_median"], f["interval_ms_p95"],
              1000 / f["interval_ms_median"], f["over_budget"], f["intervals"], f["frames_drawn"],
              f["frames_left_out"], "%.3f" % share if share is not None else "-"))
'
