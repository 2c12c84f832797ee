// The saved frame's PNG writer under Node, read back by an independent decoder (pngjs).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import pngjs from 'pngjs';
import { crc32, indexedPng, packedRows, rgbaPixels } from '../../page/png.js';

const { PNG } = pngjs;
const WIDTH = 640;
const HEIGHT = 350;
// The 16 colours of the EGA palette, as the snapshots have them.
const palette = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];

// Every colour in every column pair and row, left and right pixel of a byte different.
function testPlane() {
  const plane = new Uint8Array(WIDTH * HEIGHT);
  for (let y = 0; y < HEIGHT; ++y) for (let x = 0; x < WIDTH; ++x) plane[y * WIDTH + x] = (x * 7 + y * 3 + (x >> 4)) % 16;
  return plane;
}

function chunks(buffer) {
  const found = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    found.push({ type: buffer.toString('latin1', at + 4, at + 8), data: buffer.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return found;
}

test('CRC-32 of the PNG chunks: the standard check value', () => {
  assert.equal(crc32(new TextEncoder().encode('123456789')), 0xcbf43926);
  assert.equal(crc32(new Uint8Array(0)), 0);
});

test('the frame is a 4-bit palette PNG whose pixels and colours are the plane\'s', async () => {
  const plane = testPlane();
  const file = Buffer.from(await (await indexedPng(plane, palette)).arrayBuffer());
  assert.deepEqual([...file.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);
  const found = chunks(file);
  assert.deepEqual(found.map((c) => c.type), ['IHDR', 'sRGB', 'PLTE', 'IDAT', 'IEND']);
  const header = found[0].data;
  assert.deepEqual([header.readUInt32BE(0), header.readUInt32BE(4), ...header.subarray(8)], [640, 350, 4, 3, 0, 0, 0]);
  assert.deepEqual([...found[2].data], palette.flatMap((c) => [c >> 16, (c >> 8) & 255, c & 255]));

  const decoded = PNG.sync.read(file);  // checks every chunk's CRC and inflates the zlib stream
  assert.deepEqual([decoded.width, decoded.height], [WIDTH, HEIGHT]);
  for (let i = 0; i < WIDTH * HEIGHT; ++i) {
    const c = palette[plane[i]];
    const got = decoded.data.subarray(4 * i, 4 * i + 4);
    if (got[0] !== c >> 16 || got[1] !== ((c >> 8) & 255) || got[2] !== (c & 255) || got[3] !== 255) {
      assert.fail(`pixel ${i % WIDTH},${Math.floor(i / WIDTH)}: ${[...got]} for colour ${plane[i]}`);
    }
  }
});

test('two pixels a byte, the left one in the high nibble, each row after its filter byte 0', () => {
  const plane = new Uint8Array(WIDTH * HEIGHT);
  plane.set([1, 2, 15, 0], 0);
  plane.set([9, 10], WIDTH * 349 + 638);
  const rows = packedRows(plane);
  assert.equal(rows.length, HEIGHT * (1 + WIDTH / 2));
  assert.deepEqual([...rows.subarray(0, 4)], [0, 0x12, 0xf0, 0]);
  assert.equal(rows[349 * 321], 0);
  assert.equal(rows.at(-1), 0x9a);
});

test('the RGBA picture of a browser without CompressionStream: the same colours, opaque', () => {
  const plane = testPlane();
  const pixels = rgbaPixels(plane, palette);
  for (const i of [0, 1, 639, 640, 1234, WIDTH * HEIGHT - 1]) {
    const c = palette[plane[i]];
    assert.deepEqual([...pixels.subarray(4 * i, 4 * i + 4)], [c >> 16, (c >> 8) & 255, c & 255, 255]);
  }
});
