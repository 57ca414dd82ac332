// The browser page's start and frame figures in headless Chromium: each run is a fresh profile (nothing
// cached) loading the page, with the page's own marks in ms since navigation; then the frames of the
// loading screen and of the title screen, as the game costs them and as the browser paces them.
// Usage: node web_bench.mjs <page url> [runs]   (prints one JSON object)
import { openProfile, waitScene } from '../../tests/web/browser.mjs';

const [url, runsText] = process.argv.slice(2);
if (!url) {
  console.error('usage: node web_bench.mjs <page url> [runs]');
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
  const sorted = intervals.sort((a, b) => a - b);
  return {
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

// The frames on the tests' page and on a phone's: the loading screen from its first frame, then the title.
const screens = {};
for (const [name, viewport, deviceScaleFactor] of [['480x640@2', { width: 480, height: 640 }, 2],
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
console.log(JSON.stringify({ start_ms: start, frames: screens }));
