// The browser page's start and frame figures in headless Chromium: each run is a fresh profile (nothing
// cached) loading the page, with the page's own marks in ms since navigation; then the frames of the
// loading screen and of the title screen, as the game costs them and as the browser paces them.
// Then the same start on two emulated mobile links, and the frame rate at pixel ratios 1 and 3, with
// what of the canvas the frames drew (a frame redraws only what changed; one like the last draws nothing).
// Usage: node web_bench.mjs <page url> [runs] [tally]   (prints one JSON object; `tally` is the page
//        server's PAGE_SERVER_TALLY file, for the bytes sent)
import { readFileSync, writeFileSync } from 'node:fs';
import { openProfile, waitScene } from '../../tests/web/browser.mjs';

const [url, runsText, tally] = process.argv.slice(2);
if (!url) {
  console.error('usage: node web_bench.mjs <page url> [runs] [server tally file]');
  process.exit(2);
}
const runs = Number(runsText ?? 5);
if (!Number.isInteger(runs) || runs < 1) {
  console.error(`runs must be a whole number above 0, not "${runsText}"`);
  process.exit(2);
}

const stats = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: at(0.5), min: sorted[0], max: sorted[sorted.length - 1], runs: sorted.length };
};

// The browser's frame intervals and the game's own cost per frame, over `ms` of the running scene.
async function frames(page, ms) {
  await page.evaluate(() => Module._stage_web_reset_frame_stats());
  // Frames drawn (in part or whole) and left out as like the one before, and the pixels drawn.
  const redraw = () => page.evaluate(() => ({
    drawn: Module._stage_web_frames_drawn(), leftOut: Module._stage_web_frames_left_out(),
    pixels: Module._stage_web_pixels_drawn(), canvas: Module.canvas.width * Module.canvas.height,
  }));
  const before = await redraw();
  const intervals = await page.evaluate((span) => new Promise((done) => {
    const seen = [];
    let last = 0;
    const start = performance.now();
    const step = (now) => {
      if (last) seen.push(now - last);
      last = now;
      if (now - start < span) requestAnimationFrame(step); else done(seen);
    };
    requestAnimationFrame(step);
  }), ms);
  const cost = await page.evaluate(() => ({
    frames: Module._stage_web_frames(), mean: Module._stage_web_frame_ms_mean(), max: Module._stage_web_frame_ms_max(),
  }));
  const after = await redraw();
  const drawn = after.drawn - before.drawn;
  const leftOut = after.leftOut - before.leftOut;
  const sorted = intervals.sort((a, b) => a - b);
  return {
    frames_drawn: drawn,
    frames_left_out: leftOut,
    // Of the canvas's pixels, the share a frame drew on average (drawn or not).
    redrawn_share: drawn + leftOut > 0 ? +((after.pixels - before.pixels) / ((drawn + leftOut) * after.canvas)).toFixed(3) : null,
    game_frames: cost.frames,
    game_ms_mean: +cost.mean.toFixed(2),
    game_ms_max: +cost.max.toFixed(2),
    interval_ms_median: +sorted[Math.floor(sorted.length / 2)].toFixed(2),
    interval_ms_p95: +sorted[Math.floor(sorted.length * 0.95)].toFixed(2),
    over_budget: sorted.filter((t) => t > 1000 / 60 * 1.5).length,
    intervals: sorted.length,
  };
}

const marks = {};
const add = (name, value) => { if (value !== undefined) (marks[name] ??= []).push(value); };
for (let run = 0; run < runs; ++run) {
  const browser = await openProfile({ viewport: { width: 480, height: 640 }, deviceScaleFactor: 2 });
  try {
    const page = browser.page;
    await page.goto(url);
    // Polled on each animation frame: these two are late by up to a frame.
    await page.waitForFunction(() => window.Module && Module.sceneName, null, { timeout: 20000 });
    add('first_scene_polled', Math.round(await page.evaluate(() => performance.now())));
    await waitScene(page, 'Main_Screen', 20000);
    add('title_polled', Math.round(await page.evaluate(() => performance.now())));
    const seen = await page.evaluate(() => ({
      html: Math.round(performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd),
      marks: window.quillmere.marks, scenes: window.quillmere.scenes,
    }));
    add('page_ready', seen.html);
    for (const [name, value] of Object.entries(seen.marks ?? {})) add(name, value);
    const first = seen.marks?.first_frame;
    add('ready_to_first_frame', first === undefined ? undefined : first - seen.html);
    add('title', seen.scenes?.Main_Screen);
  } finally {
    await browser.close();
  }
}

// Emulated mobile links (Chromium's network emulation: latency per request, throughput both ways):
// first frame, title, every data part in, what came over the link before the first frame (the page's own
// requests) and in all (the server's count, the service worker's downloads included, once it is active).
const links = { good: { latency: 85, kbit: 9000 }, slow: { latency: 150, kbit: 1600 } };
const linkRuns = Math.min(runs, 3);
const onLinks = {};
for (const [name, link] of Object.entries(links)) {
  const figures = {};
  const put = (key, value) => (figures[key] ??= []).push(value);
  for (let run = 0; run < linkRuns; ++run) {
    if (tally) writeFileSync(tally, '');
    const browser = await openProfile({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true });
    try {
      const page = browser.page;
      const cdp = await browser.context.newCDPSession(page);
      await cdp.send('Network.enable');
      const bytesPerSecond = link.kbit * 1000 / 8;
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: link.latency,
        downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond });
      await page.goto(url);
      await waitScene(page, 'Main_Screen', 120000);
      const seen = await page.evaluate(() => {
        const first = window.quillmere.marks.first_frame;
        const entries = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')];
        const before = entries.filter((e) => e.responseEnd <= first).reduce((sum, e) => sum + e.transferSize, 0);
        return { first, title: window.quillmere.scenes.Main_Screen, before };
      });
      put('first_frame_ms', seen.first);
      put('title_ms', seen.title);
      // Every data part in and checked (the salon and the rest may be shown from then on).
      const all = await page.waitForFunction(() => window.quillmere.marks.all_content, null, { timeout: 120000 });
      put('all_content_ms', await all.jsonValue());
      put('bytes_before_first_frame', seen.before);
      if (tally) {
        await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
        await page.waitForTimeout(2000);
        const sent = readFileSync(tally, 'utf8').trim().split('\n').filter(Boolean)
          .reduce((sum, line) => sum + Number(line.split(' ')[0]), 0);
        put('bytes_in_all', sent);
      }
    } finally {
      await browser.close();
    }
  }
  onLinks[name] = { ...link, ...Object.fromEntries(Object.entries(figures).map(([k, v]) => [k, stats(v)])) };
}

// The frames on the tests' page and on a phone's: the loading screen from its first frame, then the title.
const screens = {};
for (const [name, viewport, deviceScaleFactor] of [['480x640@2', { width: 480, height: 640 }, 2],
                                                   ['390x844@1', { width: 390, height: 844 }, 1],
                                                   ['390x844@3', { width: 390, height: 844 }, 3]]) {
  const browser = await openProfile({ viewport, deviceScaleFactor, hasTouch: true });
  try {
    const page = browser.page;
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.sceneName, null, { timeout: 20000 });
    const loading = await frames(page, 2500);
    await waitScene(page, 'Main_Screen', 20000);
    screens[name] = { loading_screen: loading, title_screen: await frames(page, 3000) };
  } finally {
    await browser.close();
  }
}

const start = Object.fromEntries(Object.entries(marks).map(([name, values]) => [name, stats(values)]));
console.log(JSON.stringify({ start_ms: start, links: onLinks, frames: screens }));
