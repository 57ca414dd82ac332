// The page's pictures against the game's own: each one the page carries decodes to the same size as its
// original, with its pixels within the tolerance a palette copy is allowed; and the comparison itself
// catches a visible change (one picture with a patch painted over).
// Usage: node pictures_test.mjs <original content folder> <page content folder>
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { difference, readPixels, TOLERANCE, withinTolerance } from '../../engine/backend/web/png_pixels.mjs';

const [originals, page] = process.argv.slice(2);
if (!originals || !page) {
  console.error('usage: node pictures_test.mjs <original content folder> <page content folder>');
  process.exit(2);
}
const problems = [];
let worst = { mean: 0, max: 0 };
const names = readdirSync(originals).filter((n) => n.endsWith('.png')).sort();
for (const name of names) {
  try {
    const strayed = difference(readPixels(join(originals, name)), readPixels(join(page, name)));
    if (!withinTolerance(strayed)) problems.push(`${name}: mean ${strayed.mean.toFixed(3)}, max ${strayed.max}`);
    worst = { mean: Math.max(worst.mean, strayed.mean), max: Math.max(worst.max, strayed.max) };
  } catch (e) {
    problems.push(`${name}: ${e.message}`);
  }
}
// A patch of 40 x 40 pixels turned to their opposite must not pass.
const original = readPixels(join(originals, names[0]));
const patched = { ...original, rgba: Uint8Array.from(original.rgba) };
for (let y = 0; y < Math.min(40, original.height); ++y)
  for (let x = 0; x < Math.min(40, original.width) * 4; ++x) patched.rgba[y * original.width * 4 + x] ^= 0xff;
if (withinTolerance(difference(original, patched))) problems.push(`a patched ${names[0]} passed the comparison`);

if (problems.length) {
  console.error(`pictures: FAILED (tolerance mean ${TOLERANCE.mean}, max ${TOLERANCE.max}):\n  ${problems.join('\n  ')}`);
  process.exit(1);
}
console.log(`pictures: ok: ${names.length} page pictures within mean ${TOLERANCE.mean} / max ${TOLERANCE.max} ` +
            `(worst mean ${worst.mean.toFixed(3)}, worst max ${worst.max})`);
