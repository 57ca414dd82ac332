// The page on phone-sized screens at a device pixel ratio of 3 with touch: in portrait the game fills
// the whole screen (the canvas covers the viewport and its edges show the game's art, not black bars),
// drawn at the screen's own pixel density up to what the art needs; held sideways it asks to be turned
// upright over the game (which keeps its portrait shape under the hint, paused, and hears no tap
// through it);
// taps land on the buttons where they are drawn, a top button kept at the screen's top included; a
// second finger put down while one drags is ignored until the first lifts; two-finger gestures go to
// the game instead of zooming the page; sound plays once the first tap has unlocked it.
// Usage: node device_test.mjs <page url> <output folder>
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { readPixels } from '../../engine/backend/web/png_pixels.mjs';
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

// The drawing buffer at the screen's own density, up to 1.25 buffer pixels per unit of the art's 768
// across (the browser scales that up, as sharp as the art is), and the game's frames filling it.
function expectSharp(c) {
  const density = Math.min(dpr, 1.25 * design.width / c.width);
  near(c.bufferWidth, c.width * density, dpr, 'drawing buffer width');
  near(c.bufferHeight, c.height * density, dpr, 'drawing buffer height');
  if (!c.viewport || c.viewport[2] !== c.bufferWidth || c.viewport[3] !== c.bufferHeight)
    throw new Error(`the game draws into ${c.viewport}, not the whole ${c.bufferWidth} x ${c.bufferHeight} buffer`);
  // The browser clears every buffer of the page's canvas each frame: none the game does not draw with.
  if (!c.attributes || c.attributes.depth || c.attributes.stencil)
    throw new Error(`the drawing buffer has ${JSON.stringify(c.attributes)}: no depth or stencil is drawn with`);
}

// Black pixels (the clear colour, or the page behind) along the four edges of a screenshot.
function blackAtTheEdges(file) {
  const { width, height, rgba } = readPixels(file);
  const black = (x, y) => {
    const i = (y * width + x) * 4;
    return rgba[i] < 8 && rgba[i + 1] < 8 && rgba[i + 2] < 8;
  };
  let count = 0;
  for (let x = 0; x < width; ++x) count += black(x, 0) + black(x, height - 1);
  for (let y = 1; y < height - 1; ++y) count += black(0, y) + black(width - 1, y);
  return count;
}

// Portrait: the canvas is the whole viewport, and the game's art reaches every edge of the screen.
async function expectWholeScreen(screen, shotName) {
  // A turn reaches the game through the window's resize event: give it a few frames.
  await pause(500);
  const c = await canvasState();
  const shot = join(out, shotName);
  await page.screenshot({ path: shot });
  near(c.x, 0, 1, 'canvas left edge');
  near(c.y, 0, 1, 'canvas top edge');
  near(c.width, screen.width, 1, `canvas width in ${screen.width} x ${screen.height}`);
  near(c.height, screen.height, 1, `canvas height in ${screen.width} x ${screen.height}`);
  expectSharp(c);
  const black = blackAtTheEdges(shot);
  if (black > 0) throw new Error(`${black} black pixels along the screen's edges (${shotName})`);
  if (await turnHintShown()) throw new Error('the turn hint shows in portrait');
}

// Sideways: the hint covers the screen; under it the game keeps the design's shape, centred.
async function expectTurnHint(screen, shotName) {
  await pause(500);
  const c = await canvasState();
  await page.screenshot({ path: join(out, shotName) });
  if (!(await turnHintShown())) throw new Error('no turn hint in landscape');
  const width = Math.min(screen.width, screen.height * design.width / design.height);
  near(c.width, width, 1, `canvas width in ${screen.width} x ${screen.height}`);
  near(c.height, width * design.height / design.width, 1, `canvas height in ${screen.width} x ${screen.height}`);
  near(c.x, (screen.width - width) / 2, 1, 'canvas left edge');
  expectSharp(c);
}

// The hint is shown and covers the whole viewport.
const turnHintShown = () => page.evaluate(() => {
  const hint = document.getElementById('turn');
  const box = hint.getBoundingClientRect();
  return getComputedStyle(hint).display !== 'none' && box.width >= innerWidth - 1 && box.height >= innerHeight - 1;
});

// A design point (y up) as a point on the page, through where the canvas stands now: the view fits
// the design area whole and shows more of the plane along the canvas's longer side, centred.
async function designToPage(x, y) {
  const c = await canvasState();
  const scale = Math.min(c.width / design.width, c.height / design.height);
  const left = (design.width - c.width / scale) / 2;
  const top = (design.height + c.height / scale) / 2;
  return { x: c.x + (x - left) * scale, y: c.y + (top - y) * scale };
}

async function tapDesign(x, y) {
  const p = await designToPage(x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// How far the window shows past the design area's top, in design units.
async function extraAbove() {
  const c = await canvasState();
  const scale = Math.min(c.width / design.width, c.height / design.height);
  return (c.height / scale - design.height) / 2;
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

// Raw touch points, one call per change of the fingers down.
async function touches(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await pause(50);
}

await page.goto(url);
let failed = await runChecks('device', [
  ['portrait phone: the whole screen, sharp', async () => {
    await waitScene(page, 'Main_Screen', 20000);
    await expectWholeScreen(portrait, 'phone_portrait.png');
  }],
  ['taps land where the game shows its buttons', async () => {
    await pause(1000);
    await tapDesign(651, 818); // the poster's close
    await pause(1300);
    if ((await scene(page)) !== 'Main_Screen') throw new Error(`the poster's close led to ${await scene(page)}`);
  }],
  // A finger drags over a bare part of the title; a second one taps play meanwhile: the game follows
  // the first finger only, so the title stays. Once the first lifts, play takes a tap again.
  ['a second finger is ignored while the first drags', async () => {
    const bare = await designToPage(384, 700);
    const play = await designToPage(563, 517);
    const cdp = await context.newCDPSession(page);
    const first = (dx) => ({ x: bare.x + dx, y: bare.y, id: 1 });
    await touches(cdp, 'touchStart', [first(0)]);
    for (let dx = 10; dx <= 40; dx += 10) await touches(cdp, 'touchMove', [first(dx)]);
    await touches(cdp, 'touchStart', [first(40), { x: play.x, y: play.y, id: 2 }]);
    await pause(100);
    // The second finger lifts while the first goes on dragging.
    await touches(cdp, 'touchMove', [first(50)]);
    await touches(cdp, 'touchMove', [first(60)]);
    await pause(1500);
    const shown = await scene(page);
    await touches(cdp, 'touchEnd', []);
    await cdp.detach();
    if (shown !== 'Main_Screen') throw new Error(`the second finger pressed play: ${shown}`);
  }],
  // Over a bare part of the title (each finger is a touch of its own to the game, as on a phone) and
  // over the sky at the screen's top, where the page itself must refuse to zoom.
  ['two fingers: the page does not zoom or scroll', async () => {
    const before = await canvasState();
    await pinch(before.x + before.width / 2, (await designToPage(384, 700)).y);
    await pinch(before.x + before.width / 2, 20);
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
  // The salon hub's home button is kept at the screen's top, above where the design area ends: a tap
  // where it is drawn there takes the hub home.
  ['a button kept at the top of a tall screen takes the tap where it is drawn', async () => {
    await expectWholeScreen(portrait, 'phone_hub.png');
    await pause(500);
    const extra = await extraAbove();
    if (!(extra > 100)) throw new Error(`the screen shows only ${extra} units above the design area`);
    // Home at (71, 1062) on the hub's squeezed layer: 952 on screen, plus what the screen shows above.
    await tapDesign(71, 952 + extra);
    await waitScene(page, 'Main_Screen');
  }],
  ['landscape phone: the turn hint over the game, which waits paused and hears no tap', async () => {
    await page.setViewportSize(landscape);
    await expectTurnHint(landscape, 'phone_landscape.png');
    // Paused as a hidden page is: the title's music stops.
    const peak = await loudest(1000);
    if (!(peak < 0.001)) throw new Error(`the game plays on under the hint: its sound peaks at ${peak}`);
    await pause(1500);
    await tapDesign(651, 818); // the poster's close, under the hint
    await tapDesign(563, 517); // play
    await pause(1500);
    if ((await scene(page)) !== 'Main_Screen') throw new Error(`a tap went through the hint to ${await scene(page)}`);
  }],
  ['turned back to portrait: the whole screen, and the game goes on', async () => {
    await page.setViewportSize(portrait);
    await expectWholeScreen(portrait, 'phone_portrait_again.png');
    const peak = await loudest(1500);
    if (!(peak > 0.01)) throw new Error(`the music did not come back: its output peaks at ${peak}`);
  }],
  // The browser's bars going away (or the page going fullscreen) make the screen taller while a screen
  // shows: it lays itself out again.
  ['a taller screen while the title shows: still no black edge', async () => {
    await page.setViewportSize({ width: portrait.width, height: 920 });
    await expectWholeScreen({ width: portrait.width, height: 920 }, 'phone_taller.png');
  }],
]);
if (problems.length) {
  failed += 1;
  console.error(`device: the page reported errors:\n  ${problems.join('\n  ')}`);
}
await browser.close();
process.exit(failed ? 1 : 0);
