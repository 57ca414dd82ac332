// The browser build end to end in headless Chromium: the title screen comes up, taps lead to the
// puzzle's first level, a drag solves it, and after a reload the second level is open. No error may
// reach the page's console. Screenshots go to the output folder; the figures (load times, frame cost)
// are printed and written as JSON.
// Usage: node play_test.mjs <page url> <output folder>   (CHROMIUM names the browser, else PATH's)
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { openProfile, scene as sceneOf, waitScene as waitSceneOf, watchProblems } from './browser.mjs';

const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node play_test.mjs <page url> <output folder>');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

// The design is 768 x 1024 with y up (the scenarios' points); a page of the same shape maps design
// points by one scale.
const viewport = { width: 480, height: 640 };
const scale = viewport.width / 768;
const at = (x, y) => [x * scale, (1024 - y) * scale];

const browser = await openProfile({ viewport, deviceScaleFactor: 2, hasTouch: true });
const page = browser.page;
const figures = {};
let failed = false;
const problems = watchProblems(page);

const scene = () => sceneOf(page);
const waitScene = (name, timeout) => waitSceneOf(page, name, timeout);
async function tap(x, y) {
  const [px, py] = at(x, y);
  await page.touchscreen.tap(px, py);
}
async function drag(points) {
  const [x0, y0] = at(...points[0]);
  await page.mouse.move(x0, y0);
  await page.mouse.down();
  for (const p of points.slice(1)) {
    const [x, y] = at(...p);
    await page.mouse.move(x, y, { steps: 4 });
  }
  await page.mouse.up();
}
const shot = (name) => page.screenshot({ path: join(out, name) });
const pause = (ms) => page.waitForTimeout(ms);
// The page's messages: none is expected in a good run.
const messages = () => page.evaluate(() => window.quillmere.messages);

// From the title screen through the hub's mini-games button and the mode select to a level select.
async function toLevelSelect() {
  await pause(1200);
  await tap(651, 818); // the poster's close
  await pause(1300);
  await tap(563, 517); // play
  await waitScene('Level_screen');
  await pause(1000);
  await tap(699, 965); // mini-games
  await waitScene('Main_Screen1');
  await pause(2000);
  await tap(348, 650); // normal mode
  await waitScene('Levle_Screen');
  await pause(1200);
}

async function loadToTitle(label) {
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.sceneName, null, { timeout: 15000 });
  figures[`${label}_first_scene_ms`] = Date.now() - start;
  await waitScene('Main_Screen');
  figures[`${label}_title_ms`] = Date.now() - start;
  figures[`${label}_page_marks_ms`] = await page.evaluate(() => ({ ...window.quillmere.marks,
                                                                  title: window.quillmere.scenes.Main_Screen }));
}

try {
  await loadToTitle('first_load');
  await shot('title.png');
  await page.evaluate(() => Module._stage_web_reset_frame_stats());
  await toLevelSelect();
  await shot('levels_before.png');

  await tap(375, 744); // level 2: locked on a new install
  await pause(1000);
  if ((await scene()) !== 'Levle_Screen') throw new Error('level 2 opened before level 1 was solved');
  await tap(175, 744); // level 1
  await waitScene('HelloWorld');
  await pause(1000);
  // Level 1's figure, dots 2-1-0-4-3-2-4-1, in one drag.
  await drag([[221, 370], [221, 470], [221, 570], [304, 665], [387, 759], [454, 665], [521, 570], [521, 470],
              [521, 370], [371, 370], [221, 370], [371, 470], [521, 570], [371, 570], [221, 570]]);
  await pause(1200);
  await shot('level_won.png');
  figures.frames = await page.evaluate(() => Module._stage_web_frames());
  figures.frame_ms_mean = await page.evaluate(() => Module._stage_web_frame_ms_mean());
  figures.frame_ms_max = await page.evaluate(() => Module._stage_web_frame_ms_max());
  // The win popup's home: the level select, where the progress is already flushed.
  await tap(584, 312);
  await waitScene('Levle_Screen');
  await pause(1500);

  await loadToTitle('reload');
  await toLevelSelect();
  await shot('levels_after_reload.png');
  await tap(375, 744); // level 2: open now, from the kept progress
  await waitScene('HelloWorld', 5000);
  await pause(1000);
  await shot('level2_after_reload.png');
  // The browser's back navigation is the back key, and so is Escape.
  await page.evaluate(() => history.back());
  await waitScene('Levle_Screen', 5000);
  await pause(800);
  await page.keyboard.press('Escape');
  await waitScene('Main_Screen1', 5000);
  const shown = await messages();
  if (shown.length) throw new Error(`the page showed: ${shown.join(' | ')}`);

  if (problems.length) throw new Error(`the page reported errors:\n  ${problems.join('\n  ')}`);
  console.log('web test: passed');
} catch (e) {
  failed = true;
  console.error(`web test: FAILED: ${e.message} (scene ${await scene().catch(() => '?')})`);
  await shot('failure.png').catch(() => {});
} finally {
  writeFileSync(join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(JSON.stringify(figures));
  await browser.close();
}
process.exit(failed ? 1 : 0);
