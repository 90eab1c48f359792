// PNG frames read without a library (8-bit RGB or RGBA, as Chromium and the
// game write them), and the window check's measure of how unlike two frames are.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

// From a file, or from the bytes of one.
export function readPng(file) {
  const png = Buffer.isBuffer(file) ? file : readFileSync(file);
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < png.length;) {
    const size = png.readUInt32BE(at), type = png.toString('ascii', at + 4, at + 8), body = png.subarray(at + 8, at + 8 + size);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error(`${file}: not an 8-bit RGB(A) PNG`);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') data.push(body);
    at += 12 + size;
  }
  const raw = inflateSync(Buffer.concat(data)), stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const guess = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + guess) & 255;
    }
    for (let x = 0; x < width; ++x) line.copy(pixels, (y * width + x) * 3, x * channels, x * channels + 3);
    previous = line;
  }
  return { width, height, pixels };
}

// The share of pixels of `shown` with no pixel of `drawn` near it (3x3) and near in colour (48 a channel).
export function shareUnlike(shown, drawn) {
  if (shown.width !== drawn.width || shown.height !== drawn.height) return 1;
  const { width, height } = shown;
  let unlike = 0;
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      let near = false;
      for (let dy = -1; dy <= 1 && !near; ++dy)
        for (let dx = -1; dx <= 1 && !near; ++dx) {
          const nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const a = (y * width + x) * 3, b = (ny * width + nx) * 3;
          near = Math.abs(shown.pixels[a] - drawn.pixels[b]) <= 48 && Math.abs(shown.pixels[a + 1] - drawn.pixels[b + 1]) <= 48 &&
                 Math.abs(shown.pixels[a + 2] - drawn.pixels[b + 2]) <= 48;
        }
      if (!near) ++unlike;
    }
  return unlike / (width * height);
}
