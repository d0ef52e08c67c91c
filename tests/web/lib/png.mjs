// SPDX-License-Identifier: Zlib
// PNG files as RGBA pixels, for the comparisons: 8-bit grey, RGB, grey
// with alpha and RGBA, not interlaced (what Chromium's screenshots and our
// reference frames are).
import { inflateSync } from 'node:zlib';
import { readFileSync } from 'node:fs';

const channelsOf = { 0: 1, 2: 3, 4: 2, 6: 4 };

export function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG file');
  let offset = 8;
  let width = 0, height = 0, colorType = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const chunk = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      const depth = chunk[8];
      colorType = chunk[9];
      if (depth !== 8 || !(colorType in channelsOf) || chunk[12] !== 0)
        throw new Error(`unsupported PNG (depth ${depth}, colour type ${colorType}, interlace ${chunk[12]})`);
    } else if (type === 'IDAT') {
      data.push(chunk);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const n = channelsOf[colorType];
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * n;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= n ? rows[y * stride + i - n] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = i >= n && y > 0 ? rows[(y - 1) * stride + i - n] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + i] = v & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let p = 0; p < width * height; ++p) {
    const s = rows.subarray(p * n, p * n + n);
    const [r, g, b, alpha] = n === 1 ? [s[0], s[0], s[0], 255] : n === 2 ? [s[0], s[0], s[0], s[1]]
                           : n === 3 ? [s[0], s[1], s[2], 255] : [s[0], s[1], s[2], s[3]];
    rgba[p * 4] = r, rgba[p * 4 + 1] = g, rgba[p * 4 + 2] = b, rgba[p * 4 + 3] = alpha;
  }
  return { width, height, rgba };
}

export const readPng = (path) => decodePng(readFileSync(path));
