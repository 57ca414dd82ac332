// The page on phone-sized screens at a device pixel ratio of 3 with touch: the game keeps its portrait
// shape in both orientations (letterboxed, centred), draws at the screen's own pixel density up to what
// the art needs, follows a
// turn of the phone, takes taps where they land in the letterboxed layout, leaves two-finger gestures
// to the game instead of zooming the page, and plays sound once the first tap has unlocked it.
// Usage: node device_test.mjs <page url> <output folder>
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { openBrowser, runChecks, scene, waitScene, watchProblems } from './browser.mjs';

const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node device_test.mjs <page url> <output folder>');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const portrait = { width: 390, height: 844 };
const landscape = { width: 844, height: 390 };
const dpr = 3;
const design = { width: 768, height: 1024 };

const browser = await openBrowser();
const context = await browser.newContext({ viewport: portrait, deviceScaleFactor: dpr, hasTouch: true, isMobile: true });
// A phone's rule on sound, which headless Chromium does not keep: an audio context starts suspended and
// resumes only inside a gesture.
await context.addInitScript(() => {
  const Base = window.AudioContext;
  window.AudioContext = class extends Base {
    constructor(...args) {
      super(...args);
      super.suspend();
    }
    resume() { return navigator.userActivation.isActive ? super.resume() : new Promise(() => {}); }
  };
});
const page = await context.newPage();
const problems = watchProblems(page);
const pause = (ms) => page.waitForTimeout(ms);

// The canvas on the page (CSS pixels), its drawing buffer and the GL viewport the game last set.
const canvasState = () => page.evaluate(() => {
  const canvas = document.getElementById('canvas');
  const box = canvas.getBoundingClientRect();
  const gl = canvas.getContext('webgl');
  return { x: box.x, y: box.y, width: box.width, height: box.height, bufferWidth: canvas.width,
           bufferHeight: canvas.height, viewport: gl ? Array.from(gl.getParameter(gl.VIEWPORT)) : null,
           zoom: window.visualViewport.scale, scrollX: window.scrollX, scrollY: window.scrollY,
           attributes: gl ? gl.getContextAttributes() : null };
});

function near(actual, expected, slack, what) {
  if (Math.abs(actual - expected) > slack) throw new Error(`${what}: ${actual}, expected ${expected} ± ${slack}`);
}

// The largest 3 : 4 rectangle in the window, centred; a buffer of the screen's pixels; the game's
// frames filling that buffer.
async function expectLetterbox(screen, shotName) {
  // A turn reaches the game through the window's resize event: give it a few frames.
  await pause(500);
  const c = await canvasState();
  await page.screenshot({ path: join(out, shotName) });
  const width = Math.min(screen.width, screen.height * design.width / design.height);
  const height = width * design.height / design.width;
  near(c.width, width, 1, `canvas width in ${screen.width} x ${screen.height}`);
  near(c.height, height, 1, `canvas height in ${screen.width} x ${screen.height}`);
  near(c.x, (screen.width - width) / 2, 1, 'canvas left edge');
  near(c.y, (screen.height - height) / 2, 1, 'canvas top edge');
  // The screen's own density, up to 1.25 buffer pixels per unit of the art's 768 across: the browser
  // scales that up, as sharp as the art is.
  const density = Math.min(dpr, 1.25 * design.width / c.width);
  near(c.bufferWidth, c.width * density, dpr, 'drawing buffer width');
  near(c.bufferHeight, c.height * density, dpr, 'drawing buffer height');
  if (!c.viewport || c.viewport[2] !== c.bufferWidth || c.viewport[3] !== c.bufferHeight)
    throw new Error(`the game draws into ${c.viewport}, not the whole ${c.bufferWidth} x ${c.bufferHeight} buffer`);
  // The browser clears every buffer of the page's canvas each frame: none the game does not draw with.
  if (!c.attributes || c.attributes.depth || c.attributes.stencil)
    throw new Error(`the drawing buffer has ${JSON.stringify(c.attributes)}: no depth or stencil is drawn with`);
}

// A design point (y up) as a point on the page, through where the canvas stands now.
async function tapDesign(x, y) {
  const c = await canvasState();
  await page.touchscreen.tap(c.x + x * c.width / design.width, c.y + (design.height - y) * c.height / design.height);
}

// Two fingers put down together about a point of the page, spread apart and lifted: a pinch the page
// must not zoom on.
async function pinch(cx, cy) {
  const cdp = await context.newCDPSession(page);
  const points = (spread) => [{ x: cx - spread, y: cy, id: 1 }, { x: cx + spread, y: cy, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(20) });
  for (let spread = 30; spread <= 80; spread += 10)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(spread) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// The loudest sample the game's mixer hands the browser over `ms`.
const loudest = (ms) => page.evaluate((span) => new Promise((done) => {
  const node = Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
  if (!node) return done(-1);
  const feed = node.onaudioprocess;
  let peak = 0;
  node.onaudioprocess = (e) => {
    feed(e);
    for (let c = 0; c < e.outputBuffer.numberOfChannels; ++c)
      for (const v of e.outputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(v));
  };
  setTimeout(() => { node.onaudioprocess = feed; done(peak); }, span);
}), ms);
const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

await page.goto(url);
let failed = await runChecks('device', [
  ['portrait phone: letterboxed, sharp', async () => {
    await waitScene(page, 'Main_Screen', 20000);
    await expectLetterbox(portrait, 'phone_portrait.png');
  }],
  ['taps land where the letterboxed game shows its buttons', async () => {
    await pause(1000);
    await tapDesign(651, 818); // the poster's close
    await pause(1300);
    if ((await scene(page)) !== 'Main_Screen') throw new Error(`the poster's close led to ${await scene(page)}`);
  }],
  // Over a bare part of the title (each finger is a touch of its own to the game, as on a phone) and
  // over the black bar above the game, where the page itself must refuse to zoom.
  ['two fingers: the page does not zoom or scroll', async () => {
    const before = await canvasState();
    await pinch(before.x + before.width / 2, before.y + before.height * (1024 - 700) / 1024);
    await pinch(before.x + before.width / 2, before.y / 2);
    await pause(300);
    const c = await canvasState();
    if (c.zoom !== 1 || c.scrollX !== 0 || c.scrollY !== 0)
      throw new Error(`the page zoomed to ${c.zoom} / scrolled to ${c.scrollX}, ${c.scrollY}`);
    if ((await scene(page)) !== 'Main_Screen') throw new Error(`the pinch left the title for ${await scene(page)}`);
    if (context.pages().length !== 1) throw new Error('the pinch opened another page');
    await tapDesign(563, 517); // play, which a touch left hanging would block
    await waitScene(page, 'Level_screen');
  }],
  ['sound plays after the first tap', async () => {
    const state = await audioState();
    if (state !== 'running') throw new Error(`the audio context is ${state} after the taps`);
    const peak = await loudest(1500);
    if (!(peak > 0.01)) throw new Error(`the mixer's output peaks at ${peak}: silence`);
  }],
  ['landscape phone: letterboxed, sharp', async () => {
    await page.setViewportSize(landscape);
    await expectLetterbox(landscape, 'phone_landscape.png');
  }],
  ['turned back to portrait', async () => {
    await page.setViewportSize(portrait);
    await expectLetterbox(portrait, 'phone_portrait_again.png');
  }],
]);
if (problems.length) {
  failed += 1;
  console.error(`device: the page reported errors:\n  ${problems.join('\n  ')}`);
}
await browser.close();
process.exit(failed ? 1 : 0);
