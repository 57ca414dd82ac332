// The dress-up scene's photo in headless Chromium: the man gets a beard and a cap, the camera button
// is tapped, and the page offers the photo as a download named by the date and time. The file must be
// a 768 x 1024 PNG that shows the salon (not a blank picture), and the page must report no error.
// Usage: node photo_test.mjs <page url> <output folder>   (CHROMIUM names the browser, else PATH's)
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { openProfile, scene as sceneOf, waitScene as waitSceneOf, watchProblems } from './browser.mjs';

const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node photo_test.mjs <page url> <output folder>');
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const viewport = { width: 480, height: 640 };
const scale = viewport.width / 768;
const at = (x, y) => [x * scale, (1024 - y) * scale];

const browser = await openProfile({ viewport, deviceScaleFactor: 2, hasTouch: true, acceptDownloads: true });
const page = browser.page;
const problems = watchProblems(page);
const pause = (ms) => page.waitForTimeout(ms);
async function tap(x, y) {
  const [px, py] = at(x, y);
  await page.touchscreen.tap(px, py);
}

// The width, height and a few pixels (RGBA, top row first) of an 8-bit RGBA PNG.
function readPng(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8;
  let width = 0, height = 0, depth = 0, type = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const kind = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4); depth = body[8]; type = body[9];
    }
    if (kind === 'IDAT') data.push(body);
    offset += 12 + length;
  }
  const channels = type === 6 ? 4 : type === 2 ? 3 : 0;
  if (depth !== 8 || !channels) throw new Error(`a PNG of depth ${depth} and colour type ${type}`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let p = 0;
      if (filter === 1) p = left;
      else if (filter === 2) p = up;
      else if (filter === 3) p = (left + up) >> 1;
      else if (filter === 4) {
        const e = left + up - corner, a = Math.abs(e - left), b = Math.abs(e - up), c = Math.abs(e - corner);
        p = a <= b && a <= c ? left : b <= c ? up : corner;
      }
      rows[y * stride + x] = (v + p) & 255;
    }
  }
  const pixel = (x, yFromBottom) => {
    const i = (height - 1 - yFromBottom) * stride + x * channels;
    return [rows[i], rows[i + 1], rows[i + 2]];
  };
  return { width, height, pixel };
}
const near = (got, want) => got.every((v, i) => Math.abs(v - want[i]) <= 24);

let failed = false;
try {
  await page.goto(url);
  await waitSceneOf(page, 'Main_Screen');
  await pause(1200);
  await tap(651, 818); // the poster's close
  await pause(1300);
  await tap(563, 517); // play
  await waitSceneOf(page, 'Level_screen');
  await pause(1000);
  await tap(703, 460); // the hub's next page: dress-up
  await pause(1200);
  await tap(377, 518);
  await waitSceneOf(page, 'Dressup_Boy');
  await pause(2200);
  await tap(122, 186); // beards
  await pause(2300);
  await tap(273, 559); // beard 3
  await pause(2300);
  await tap(302, 186); // caps
  await pause(2300);
  await tap(500, 701); // cap 2
  await pause(2300);
  await page.screenshot({ path: join(out, 'photo_dressed.png') });

  const offered = page.evaluate(() => new Promise((resolve) => { Module.onPhotoOffered = (n, s) => resolve([n, s]); }));
  const download = page.waitForEvent('download', { timeout: 15000 });
  await tap(688, 866); // the camera
  const [name, size] = await offered;
  const file = await download;
  if (file.suggestedFilename() !== name) throw new Error(`downloaded ${file.suggestedFilename()}, offered ${name}`);
  if (!/^Quillmere \d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png$/.test(name)) throw new Error(`the photo's name: ${name}`);
  const saved = join(out, 'photo_download.png');
  await file.saveAs(saved);
  const bytes = readFileSync(saved);
  if (bytes.length !== size) throw new Error(`${bytes.length} bytes downloaded, ${size} offered`);
  const png = readPng(bytes);
  if (png.width !== 768 || png.height !== 1024) throw new Error(`a ${png.width} x ${png.height} photo`);
  // The salon's wall in the corner and where the camera stands (the button is left out), the face.
  for (const [x, y, want] of [[20, 1000, [189, 242, 227]], [688, 954, [186, 241, 226]], [300, 560, [255, 203, 158]]]) {
    const got = png.pixel(x, y);
    if (!near(got, want)) throw new Error(`the photo at (${x}, ${y}) is ${got}, not ${want}`);
  }
  await pause(600);
  await page.screenshot({ path: join(out, 'photo_offered.png') });
  const shown = await page.evaluate(() => window.quillmere.messages);
  if (shown.length) throw new Error(`the page showed: ${shown.join(' | ')}`);
  if (problems.length) throw new Error(`the page reported errors:\n  ${problems.join('\n  ')}`);
  console.log(`photo test: passed (${name}, ${bytes.length} bytes)`);
} catch (e) {
  failed = true;
  console.error(`photo test: FAILED: ${e.message} (scene ${await sceneOf(page).catch(() => '?')})`);
  await page.screenshot({ path: join(out, 'photo_failure.png') }).catch(() => {});
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
