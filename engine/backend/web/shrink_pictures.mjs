// The page's copy of the game's content, smaller without a visible change: every picture recompressed
// losslessly (optipng), and given a palette of at most 256 colours (pngquant) where its pixels, compared
// with the original's, stay within png_pixels.mjs's tolerance; any other file copied as it is. Writes
// REPORT (a JSON file beside OUT): each file's sizes, what it became and how far a picture's pixels strayed.
// Usage: node shrink_pictures.mjs SOURCE_DIR OUT_DIR REPORT
import { execFile } from 'node:child_process';
import {
  copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import { availableParallelism } from 'node:os';
import { join } from 'node:path';
import { difference, readPixels, withinTolerance } from './png_pixels.mjs';

const run = (tool, args) => new Promise((done) => execFile(tool, args, (error) => done(!error)));

async function shrinkPicture(from, to, work) {
  const lossless = join(work, 'lossless.png');
  const palette = join(work, 'palette.png');
  rmSync(palette, { force: true });
  if (!(await run('optipng', ['-quiet', '-o1', '-strip', 'all', '-out', lossless, from]))) copyFileSync(from, lossless);
  const entry = { original: statSync(from).size, lossless: statSync(lossless).size, kind: 'lossless' };
  let best = lossless;
  if (await run('pngquant', ['--quality=70-100', '--speed', '1', '--strip', '--skip-if-larger', '--output', palette,
                             '--', from]) && existsSync(palette)) {
    const strayed = difference(readPixels(from), readPixels(palette));
    entry.palette = statSync(palette).size;
    entry.mean = +strayed.mean.toFixed(3);
    entry.max = strayed.max;
    if (withinTolerance(strayed) && entry.palette < entry.lossless) {
      best = palette;
      entry.kind = 'palette';
    }
  }
  renameSync(best, to);
  entry.page = statSync(to).size;
  return entry;
}

async function shrink(source, out, reportFile) {
  mkdirSync(out, { recursive: true });
  // What the last run made: a picture whose source kept its size and time is not made again.
  const last = existsSync(reportFile) ? JSON.parse(readFileSync(reportFile, 'utf8')) : {};
  const names = readdirSync(source).sort().filter((n) => !n.startsWith('.') && statSync(join(source, n)).isFile());
  const report = {};
  let changed = false;
  let next = 0;
  // A few pictures at a time, each in a folder of its own.
  const worker = async (slot) => {
    const work = join(out, `.work-${slot}`);
    mkdirSync(work, { recursive: true });
    while (next < names.length) {
      const name = names[next++];
      const from = join(source, name);
      const { size, mtimeMs } = statSync(from);
      const before = last[name];
      if (before && before.original === size && before.sourceTime === mtimeMs && existsSync(join(out, name))) {
        report[name] = before;
      } else if (name.endsWith('.png')) {
        report[name] = { ...(await shrinkPicture(from, join(out, name), work)), sourceTime: mtimeMs };
        changed = true;
      } else {
        copyFileSync(from, join(out, name));
        report[name] = { original: size, page: size, kind: 'copy', sourceTime: mtimeMs };
        changed = true;
      }
    }
    rmSync(work, { recursive: true, force: true });
  };
  const workers = Math.max(1, Math.min(4, availableParallelism()));
  await Promise.all(Array.from({ length: workers }, (_, slot) => worker(slot)));
  for (const name of readdirSync(out))
    if (!name.startsWith('.') && !(name in report)) rmSync(join(out, name));
  const sorted = Object.fromEntries(Object.keys(report).sort().map((k) => [k, report[k]]));
  // Written only when something changed: the page is linked again only then.
  if (changed || Object.keys(last).length !== names.length) writeFileSync(reportFile, JSON.stringify(sorted, null, 1) + '\n');
  return sorted;
}

const [source, out, reportPath] = process.argv.slice(2);
if (!source || !out || !reportPath) {
  console.error('usage: node shrink_pictures.mjs SOURCE_DIR OUT_DIR REPORT');
  process.exit(2);
}
const report = await shrink(source, out, reportPath);
const total = (key) => Object.values(report).reduce((sum, e) => sum + e[key], 0);
const palettes = Object.values(report).filter((e) => e.kind === 'palette').length;
console.log(`page content: ${Object.keys(report).length} files, ${total('original')} -> ${total('page')} bytes ` +
            `(${palettes} pictures with a palette)`);
