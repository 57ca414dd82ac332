// PNG files as premultiplied RGBA pixels, for comparing a smaller copy of a picture with its original:
// every colour type and bit depth a PNG may use (8-bit samples, or 16-bit taken to their high byte),
// palettes with their transparency, no interlacing (the content pipeline writes none).
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
const SAMPLES = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

export function readPixels(file) {
  return decodePng(readFileSync(file), file);
}

// The same for a PNG in memory; `file` names it in errors.
export function decodePng(bytes, file) {
  if (!bytes.subarray(0, 8).equals(SIGNATURE)) throw new Error(`${file}: not a PNG`);
  let at = 8;
  let header = null;
  let palette = null;
  let transparency = null;
  const data = [];
  while (at + 8 <= bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    at += 12 + length;
    if (type === 'IHDR') {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9],
                 interlace: body[12] };
    } else if (type === 'PLTE') palette = body;
    else if (type === 'tRNS') transparency = body;
    else if (type === 'IDAT') data.push(body);
    else if (type === 'IEND') break;
  }
  if (!header) throw new Error(`${file}: no header`);
  if (header.interlace) throw new Error(`${file}: interlaced pictures are not compared`);
  const { width, height, depth, colour } = header;
  const samples = SAMPLES[colour];
  const bitsPerPixel = samples * depth;
  const stride = Math.ceil(width * bitsPerPixel / 8);
  const step = Math.max(1, bitsPerPixel >> 3);
  const raw = inflateSync(Buffer.concat(data));
  const rows = new Uint8Array(stride * height);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    for (let x = 0; x < stride; ++x) {
      const left = x >= step ? out[x - step] : 0;
      const up = previous[x];
      const corner = x >= step ? previous[x - step] : 0;
      let v = line[x];
      if (filter === 1) v += left;
      else if (filter === 2) v += up;
      else if (filter === 3) v += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        v += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      out[x] = v & 255;
    }
    previous = out;
  }
  const sample = (row, index) => {
    if (depth === 8) return rows[row * stride + index];
    if (depth === 16) return rows[row * stride + index * 2];
    const bit = index * depth;
    const byte = rows[row * stride + (bit >> 3)];
    return (byte >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
  };
  const scale = depth < 8 && colour !== 3 ? 255 / ((1 << depth) - 1) : 1;
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      let r, g, b, a = 255;
      if (colour === 3) {
        const i = sample(y, x);
        r = palette[i * 3]; g = palette[i * 3 + 1]; b = palette[i * 3 + 2];
        if (transparency && i < transparency.length) a = transparency[i];
      } else if (colour === 0 || colour === 4) {
        r = g = b = Math.round(sample(y, x * samples) * scale);
        if (colour === 4) a = sample(y, x * samples + 1);
      } else {
        r = sample(y, x * samples); g = sample(y, x * samples + 1); b = sample(y, x * samples + 2);
        if (colour === 6) a = sample(y, x * samples + 3);
      }
      const o = (y * width + x) * 4;
      // Premultiplied, as the engine draws: a see-through pixel's colour does not show.
      rgba[o] = Math.round(r * a / 255);
      rgba[o + 1] = Math.round(g * a / 255);
      rgba[o + 2] = Math.round(b * a / 255);
      rgba[o + 3] = a;
    }
  }
  return { width, height, rgba };
}

// A smaller copy of a picture may stand in for it on the page when no channel of any pixel moved by
// more than `max` levels (of 255) and they moved by at most `mean` on average: a palette's dithering,
// not a visible change.
export const TOLERANCE = { mean: 1.0, max: 40 };
export const withinTolerance = (strayed) => strayed.mean <= TOLERANCE.mean && strayed.max <= TOLERANCE.max;

// How far a copy's pixels stray from the original's: the mean and the largest difference of a channel,
// in levels of 0..255.
export function difference(original, copy) {
  if (original.width !== copy.width || original.height !== copy.height)
    return { mean: Infinity, max: Infinity };
  let sum = 0;
  let max = 0;
  const a = original.rgba, b = copy.rgba;
  for (let i = 0; i < a.length; ++i) {
    const d = Math.abs(a[i] - b[i]);
    sum += d;
    if (d > max) max = d;
  }
  return { mean: sum / a.length, max };
}
