// The page as an installed phone game: its manifest and icons, the service worker that lets a second
// visit start offline and play, the content's later parts on a slow link, a lost WebGL context given back with every picture drawn again,
// frames that redraw only what changed (and all of it after a resize cleared the canvas), the
// browser's back button on the title leaving the page once the exit prompt is answered YES, a drawing
// buffer no wider than the art needs at a pixel ratio of 3, and taps that write nothing to the console.
// Usage: node app_test.mjs <page url> <output folder>
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { decodePng } from '../../engine/backend/web/png_pixels.mjs';
import { openBrowser, openProfile, runChecks, scene, waitScene, watchProblems } from './browser.mjs';

const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node app_test.mjs <page url> <output folder>');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const viewport = { width: 480, height: 640 };
const at = (x, y) => [x * viewport.width / 768, (1024 - y) * viewport.height / 1024];
const pause = (page, ms) => page.waitForTimeout(ms);

// The title's poster closed and the title left idle: where each check starts playing from.
async function toTitle(page) {
  await waitScene(page, 'Main_Screen', 20000);
  await pause(page, 1200);
  await page.mouse.click(...at(651, 818)); // the poster's close
  await pause(page, 1300);
}

// The canvas as it shows now: its screenshot's pixels (RGBA, the canvas being opaque).
async function canvasPixels(page) {
  return decodePng(await page.locator('#canvas').screenshot(), 'the canvas screenshot');
}

// Mean brightness and the share of near-black pixels of the canvas, from a screenshot.
async function canvasLook(page) {
  const { rgba } = await canvasPixels(page);
  let sum = 0;
  let dark = 0;
  for (let i = 0; i < rgba.length; i += 4) {
    const v = (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3;
    sum += v;
    if (v < 8) dark += 1;
  }
  const n = rgba.length / 4;
  return { mean: sum / n, dark: dark / n };
}

// Yellow pixels in the title's top-left corner, where its "Privacy Policy" label is drawn in its font.
async function labelPixels(page) {
  const { width, height, rgba } = await canvasPixels(page);
  const top = Math.round(0.02 * height);
  const rows = Math.round(0.07 * height);
  const columns = Math.round(0.35 * width);
  let yellow = 0;
  for (let y = top; y < top + rows; y += 1) {
    for (let x = 0; x < columns; x += 1) {
      const i = (y * width + x) * 4;
      if (rgba[i] > 200 && rgba[i + 1] > 200 && rgba[i + 2] < 90) yellow += 1;
    }
  }
  return yellow;
}

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

const failed = await runChecks('app', [
  ['installable: manifest, icons, service worker', async () => {
    const browser = await openProfile({ viewport });
    try {
      const page = browser.page;
      const problems = watchProblems(page);
      await page.goto(url);
      const manifestUrl = await page.evaluate(() => document.querySelector('link[rel=manifest]')?.href);
      expect(manifestUrl, 'the page links no manifest');
      const manifest = await (await page.request.get(manifestUrl)).json();
      expect(manifest.name === 'Quillmere', `the manifest's name is ${manifest.name}`);
      expect(['fullscreen', 'standalone'].includes(manifest.display), `display ${manifest.display}`);
      expect(manifest.orientation === 'portrait', `orientation ${manifest.orientation}`);
      expect(manifest.theme_color && manifest.background_color, 'no theme or background colour');
      for (const size of [192, 512]) {
        const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
        expect(icon, `no ${size} icon`);
        const dims = await page.evaluate(async (src) => {
          const bitmap = await createImageBitmap(await (await fetch(src)).blob());
          return [bitmap.width, bitmap.height];
        }, new URL(icon.src, manifestUrl).href);
        expect(dims[0] === size && dims[1] === size, `the ${size} icon is ${dims.join(' x ')}`);
      }
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
                                 navigator.serviceWorker.ready.then(() => true), null, { timeout: 20000 });
      const cached = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        const names = await caches.keys();
        const cache = await caches.open(names.find((n) => n.startsWith('quillmere-')));
        const kept = (await cache.keys()).map((r) => new URL(r.url).pathname.split('/').pop());
        return { active: !!registration.active, kept };
      });
      expect(cached.active, 'the service worker is not active');
      const files = await page.evaluate(() => window.quillmere.files);
      const parts = files.parts.map((part) => part.name);
      expect(parts.length > 1, `the content comes in ${parts.length} part`);
      for (const name of [files.js, files.wasm, ...parts, 'index.html', 'manifest.webmanifest'])
        expect(cached.kept.includes(name), `the service worker keeps no ${name} (it keeps ${cached.kept.join(', ')})`);
      for (const name of [files.js, files.wasm])
        expect(/^index\.[0-9a-f]{12}\.(js|wasm)$/.test(name), `${name} carries no content hash`);
      for (const name of parts)
        expect(/^content-[0-9]+\.[0-9a-f]{12}\.data$/.test(name), `${name} carries no content hash`);
      expect(problems.length === 0, `page errors: ${problems.join(' | ')}`);
    } finally {
      await browser.close();
    }
  }],

  ['offline: the second visit starts and plays without a network', async () => {
    const browser = await openProfile({ viewport });
    try {
      const page = browser.page;
      const problems = watchProblems(page);
      await page.goto(url);
      await waitScene(page, 'Main_Screen', 20000);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await browser.context.setOffline(true);
      await page.reload();
      await toTitle(page);
      await page.mouse.click(...at(563, 517)); // play
      await waitScene(page, 'Level_screen', 15000);
      await page.screenshot({ path: join(out, 'offline_hub.png') });
      const messages = await page.evaluate(() => window.quillmere.messages);
      expect(messages.length === 0, `offline, the page said: ${messages.join(' | ')}`);
      expect(problems.length === 0, `page errors: ${problems.join(' | ')}`);
    } finally {
      await browser.close();
    }
  }],

  // The parts after the first held back by a slow link: the loading screen runs on past its 3.1 s
  // with the page's bar until the title's part is in, the title plays while the rest still comes, and
  // the loading screen after it waits for the rest with the bar again, then leads on to the salon.
  ['slow later parts: each screen waits for its own, with bytes and a percentage', async () => {
    const browser = await openBrowser();
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    const problems = watchProblems(page);
    const holds = { 2: 6000, 3: 12000 };
    const released = {};
    await context.route(/\/content-[23]\.[0-9a-f]+\.data$/, async (route) => {
      const part = Number(/content-(\d)/.exec(route.request().url())[1]);
      // (Not the page's clock: a failed check may close the page while a part is still held.)
      await new Promise((done) => setTimeout(done, holds[part]));
      released[part] = true;
      await route.continue().catch(() => {});
    });
    const bar = () => page.evaluate(() => {
      const box = document.getElementById('loading');
      return getComputedStyle(box).display === 'none' ? '' : box.textContent;
    });
    try {
      await page.goto(url);
      await waitScene(page, 'LoadingScreen', 20000);
      await pause(page, 3800);
      expect((await scene(page)) === 'LoadingScreen', `before the title's part the game showed ${await scene(page)}`);
      const waiting = await bar();
      expect(/Loading… \d+\.\d of \d+\.\d MB \(\d+ %\)/.test(waiting), `the waiting loading screen shows "${waiting}"`);
      await page.screenshot({ path: join(out, 'waiting_for_title.png') });
      await waitScene(page, 'Main_Screen', 15000);
      expect((await bar()) === '', 'the bar stays over the title');
      await toTitle(page);
      // Its part brings its font as well as its pictures.
      const label = await labelPixels(page);
      expect(label > 100, `the title's label is not drawn (${label} yellow pixels where it stands)`);
      await page.mouse.click(...at(563, 517)); // play
      await waitScene(page, 'LoadingScreen', 5000);
      await pause(page, 3600);
      expect(!released[3], 'the rest came before the loading screen ended (the holds are too short for this machine)');
      expect((await scene(page)) === 'LoadingScreen', `before the rest came the game showed ${await scene(page)}`);
      expect(/\(\d+ %\)/.test(await bar()), `the loading screen waits for the rest without its bar: "${await bar()}"`);
      await waitScene(page, 'Level_screen', 20000);
      const hub = await canvasLook(page);
      expect(hub.dark < 0.2, `the salon's pictures are missing (${(hub.dark * 100).toFixed(0)} % black)`);
      expect(problems.length === 0, `page errors: ${problems.join(' | ')}`);
    } finally {
      await context.unrouteAll({ behavior: 'ignoreErrors' });
      await browser.close();
    }
  }],

  ['a lost WebGL context comes back with every picture', async () => {
    const browser = await openBrowser();
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    const problems = watchProblems(page);
    try {
      await page.goto(url);
      await toTitle(page);
      const before = await canvasLook(page);
      expect(before.dark < 0.2, `the title is dark before the loss (${before.dark})`);
      await page.evaluate(() => {
        window.loseContext = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
        window.loseContext.loseContext();
      });
      await pause(page, 500);
      await page.evaluate(() => window.loseContext.restoreContext());
      await pause(page, 1000);
      await page.screenshot({ path: join(out, 'context_restored.png') });
      const after = await canvasLook(page);
      expect(after.dark < 0.2 && Math.abs(after.mean - before.mean) < 12,
             `after the restore the title looks different: mean ${after.mean} (was ${before.mean}), ` +
             `${(after.dark * 100).toFixed(0)} % black`);
      // The game went on where it was: the play button still leads on.
      await page.mouse.click(...at(563, 517));
      await waitScene(page, 'Level_screen', 15000);
      const hub = await canvasLook(page);
      expect(hub.dark < 0.2, `the hub's pictures are missing after the restore (${(hub.dark * 100).toFixed(0)} % black)`);
      expect(problems.length === 0, `page errors: ${problems.join(' | ')}`);
    } finally {
      await browser.close();
    }
  }],

  // A frame draws only what changed: on the idle title (the more-games rays turning behind the
  // poster's dimmer) well under half the canvas. A resize event of the window, the screen's size
  // unchanged, has SDL give the canvas its own size and the page its own again, each clearing it: the
  // next frame is drawn whole.
  ['an idle title redraws only what moves, and a canvas cleared by a resize whole', async () => {
    const browser = await openBrowser();
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                               hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const problems = watchProblems(page);
    try {
      await page.goto(url);
      await waitScene(page, 'Main_Screen', 20000);
      // The poster in and the title's name grown.
      await pause(page, 3000);
      const counters = () => page.evaluate(() => ({
        frames: Module._stage_web_frames_drawn() + Module._stage_web_frames_left_out(),
        pixels: Module._stage_web_pixels_drawn(), canvas: Module.canvas.width * Module.canvas.height,
      }));
      const from = await counters();
      await pause(page, 1000);
      const to = await counters();
      const share = (to.pixels - from.pixels) / ((to.frames - from.frames) * to.canvas);
      expect(to.frames - from.frames > 20 && share < 0.5,
             `the idle title drew ${(share * 100).toFixed(0)} % of the canvas a frame over ${to.frames - from.frames} frames`);
      const before = await canvasLook(page);
      await page.evaluate(() => window.dispatchEvent(new Event('resize')));
      await pause(page, 500);
      await page.screenshot({ path: join(out, 'title_after_resize.png') });
      const after = await canvasLook(page);
      expect(after.dark < 0.2 && Math.abs(after.mean - before.mean) < 12,
             `after the resize the title looks different: mean ${after.mean} (was ${before.mean}), ` +
             `${(after.dark * 100).toFixed(0)} % black`);
      expect(problems.length === 0, `page errors: ${problems.join(' | ')}`);
    } finally {
      await browser.close();
    }
  }],

  ['back on the title, then YES: the page is left', async () => {
    const browser = await openBrowser();
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    const problems = watchProblems(page);
    try {
      // A visitor who came from another page goes back to it.
      await page.goto('about:blank');
      await page.goto(url);
      await toTitle(page);
      await page.goBack({ waitUntil: 'commit' }).catch(() => {});
      await page.waitForSelector('#dialog button', { state: 'visible', timeout: 5000 });
      expect((await scene(page)) === 'Main_Screen', 'the back button left the title at once');
      await page.getByRole('button', { name: 'YES' }).click();
      await page.waitForURL('about:blank', { timeout: 5000 });

      // A tab opened on the game has nowhere to go back to: a closing screen.
      const alone = await context.newPage();
      await alone.goto(url);
      await toTitle(alone);
      // (A new page of the test browser starts from a blank entry of its own: forgotten here.)
      const cdp = await context.newCDPSession(alone);
      await cdp.send('Page.resetNavigationHistory');
      await cdp.detach();
      await alone.keyboard.press('Escape');
      await alone.getByRole('button', { name: 'YES' }).click();
      await alone.waitForSelector('#closed', { state: 'visible', timeout: 5000 });
      await alone.screenshot({ path: join(out, 'closed.png') });
      expect(problems.length === 0, `page errors: ${problems.join(' | ')}`);
    } finally {
      await browser.close();
    }
  }],

  ['a phone at a pixel ratio of 3 draws no more pixels than the art needs', async () => {
    const browser = await openBrowser();
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                               hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const console = [];
    page.on('console', (m) => console.push(`${m.type()}: ${m.text()}`));
    try {
      await page.goto(url);
      await waitScene(page, 'Main_Screen', 20000);
      await pause(page, 500);
      const c = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        const gl = canvas.getContext('webgl');
        return { width: box.width, bufferWidth: canvas.width, bufferHeight: canvas.height, cssHeight: box.height,
                 viewport: Array.from(gl.getParameter(gl.VIEWPORT)) };
      });
      expect(c.bufferWidth <= 1.25 * 768 + 1, `the drawing buffer is ${c.bufferWidth} px wide`);
      expect(Math.abs(c.bufferWidth / c.bufferHeight - c.width / c.cssHeight) < 0.01, 'the buffer is not the canvas\'s shape');
      expect(c.viewport[2] === c.bufferWidth && c.viewport[3] === c.bufferHeight,
             `the game draws into ${c.viewport}, not the ${c.bufferWidth} x ${c.bufferHeight} buffer`);
      // Taps and drags on the title: nothing reaches the console.
      console.length = 0;
      for (let i = 0; i < 5; ++i) await page.touchscreen.tap(100 + 20 * i, 300);
      await pause(page, 300);
      expect(console.length === 0, `taps wrote to the console: ${console.join(' | ')}`);
    } finally {
      await browser.close();
    }
  }],
]);

process.exit(failed ? 1 : 0);
