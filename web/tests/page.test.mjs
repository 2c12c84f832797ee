// The page around the program: the on-screen keypad, the single-file page opened from disk, and the
// canvas drawn at the size of its device pixels.
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';
import { test } from 'node:test';
import { browserAndSite, decodePng, nativeRun, savedFrame, settled, site } from './support.mjs';

const lab = browserAndSite();

test('the keypad enters a number, with Backspace, and has every key a number needs', async () => {
  const page = await lab.browser.newPage();
  await page.goto(`${lab.url}videoamp.html`);
  assert.equal(await settled(page), 'waiting-line');
  assert.equal(await page.isVisible('#keypad'), false, 'hidden behind its button without a touch screen');
  await page.click('#keypad-toggle');
  assert.equal(await page.isVisible('#keypad'), true);
  const keys = await page.$$eval('#keypad button', (buttons) => buttons.map((b) => Number(b.dataset.key)));
  assert.deepEqual([...keys].sort((a, b) => a - b), [8, 13, 44, 45, 46, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57]);
  for (const key of [51, 48, 8, 13]) await page.click(`#keypad button[data-key="${key}"]`);
  assert.equal(await settled(page), 'waiting-line');
  const native = nativeRun('videoamp', '30\b\n');
  assert.equal(await page.locator('#screen-text').textContent(), native.frames[1].text);
  await page.close();
});

test('keys of either keyboard layout, the keypad with or without Num Lock, and both Enters', async () => {
  // 'й' is code 0xA9 in CP866; a line with letters is refused and asked again.
  const native = nativeRun('videoamp', 'z\xa9\n2\n');
  const page = await lab.browser.newPage();
  await page.goto(`${lab.url}videoamp.html`);
  await settled(page);
  // A Russian layout's Q key brings 'й' as its key.
  const keydown = (key, code) => page.evaluate(([key, code]) => {
    const canvas = document.getElementById('screen');
    canvas.dispatchEvent(new KeyboardEvent('keydown', { key, code, bubbles: true }));
  }, [key, code]);
  await page.keyboard.press('z');
  await keydown('й', 'KeyQ');
  await page.keyboard.press('NumpadEnter');
  assert.equal(await settled(page), 'waiting-line');
  assert.equal(await page.locator('#screen-text').textContent(), native.frames[1].text);
  // The keypad's 2 with Num Lock off sends ArrowDown for its key, and still types 2.
  await keydown('ArrowDown', 'Numpad2');
  await page.keyboard.press('Enter');
  assert.equal(await settled(page), 'waiting-line');
  assert.equal(await page.locator('#screen-text').textContent(), native.frames[2].text);
  await page.close();
});

test('after the numeric-error report the page tells how the program ended and starts it again', async () => {
  const native = nativeRun('videoamp', '1\n1,1\n\n');
  assert.equal(native.status, 1);
  const page = await lab.browser.newPage();
  await page.goto(`${lab.url}videoamp.html`);
  for (const typed of ['1', '1,1']) {
    await settled(page);
    await page.keyboard.type(typed);
    await page.keyboard.press('Enter');
  }
  assert.equal(await settled(page), 'waiting-key');
  assert.equal(await page.locator('#screen-text').textContent(), native.frames.at(-1).text);
  await page.keyboard.press('Enter');
  assert.equal(await settled(page), 'ended');
  assert.equal(await page.evaluate(() => document.body.dataset.status), '1');
  assert.match(await page.locator('#ended').textContent(), /ошибке вычислений/);
  await page.click('#ended button');
  assert.equal(await settled(page), 'waiting-line');
  assert.equal(await page.isVisible('#ended'), false);
  assert.equal(await page.locator('#screen-text').textContent(), native.frames[0].text);
  await page.close();
});

test('the single-file page runs opened from disk, without fetching anything', async () => {
  const page = await lab.browser.newPage({ acceptDownloads: true });
  const fetched = [];
  page.on('request', (request) => fetched.push(request.url()));
  const address = pathToFileURL(join(site, 'videoamp-offline.html')).href;
  await page.goto(address);
  const native = nativeRun('videoamp', '2\n');
  assert.equal(await settled(page), 'waiting-line');
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  assert.equal(await settled(page), 'waiting-line');
  const frame = await savedFrame(page);
  assert.equal(frame.text, native.frames[1].text);
  assert.ok(frame.pixels.equals(native.frames[1].pixels));
  assert.deepEqual([frame.depth, frame.colourType], [4, 3], 'saved as the snapshot is, from disk too');
  // Its worker is made from its own scripts (a blob: address), and paints the canvas there too.
  assert.equal(await page.evaluate(() => window.tvlabScreen.paintedIn()), 'worker');
  assert.deepEqual(fetched.filter((url) => !url.startsWith('data:') && !url.startsWith('blob:null/')), [address]);
  await page.close();
});

test('the canvas has the device pixels of its box, shows the 4:3 picture between black bars, and F11 fills the display', async () => {
  const page = await lab.browser.newPage({ viewport: { width: 900, height: 500 }, deviceScaleFactor: 2 });
  await page.goto(`${lab.url}videoamp.html`);
  await settled(page);
  // The canvas is painted in the page's worker; its pixels are read there.
  assert.equal(await page.evaluate(() => window.tvlabScreen.paintedIn()), 'worker');
  // The box's CSS size, which a header of buttons in rows of fractional height can make fractional.
  const size = await page.evaluate(async () => {
    const c = document.getElementById('screen');
    const box = c.getBoundingClientRect();
    const pixels = await window.tvlabScreen.pixels();
    return { width: pixels.width, height: pixels.height, cssWidth: box.width, cssHeight: box.height };
  });
  assert.equal(size.width, Math.round(size.cssWidth * 2));
  assert.equal(size.height, Math.round(size.cssHeight * 2));
  await page.waitForFunction(({ width, height }) => {
    const c = document.getElementById('screen');
    return c.width === width && c.height === height;
  }, size);
  // A wide box: bars left and right; the title's first row is lit near the top of the picture.
  const picture = Math.floor((size.height * 4) / 3);
  const bar = Math.floor((size.width - picture) / 2);
  assert.ok(bar > 10);
  const lit = await page.evaluate(async ({ bar, picture }) => {
    const { width, height, data } = await window.tvlabScreen.pixels();
    const area = (x0, y0, w, h) => {
      const out = [];
      for (let y = y0; y < y0 + h; ++y) out.push(data.subarray((y * width + x0) * 4, (y * width + x0 + w) * 4));
      return out;
    };
    const black = (rows) => rows.every((d) => d.every((v, i) => (i % 4 === 3 ? v === 255 : v === 0)));
    const left = area(0, 0, bar - 1, height);
    const right = area(bar + picture + 1, 0, width - bar - picture - 1, height);
    const top = area(bar, 0, picture, Math.floor(height / 25));
    return { bars: black(left) && black(right), titleLit: !black(top) };
  }, { bar, picture });
  assert.deepEqual(lit, { bars: true, titleLit: true });
  // What the page shows is what was painted: the screenshot of the canvas has the lit title row too.
  const shot = decodePng(await page.locator('#screen').screenshot());
  assert.ok(Math.abs(shot.width - size.width) <= 1, `screenshot ${shot.width} px wide, canvas ${size.width}`);
  let litInShot = 0;
  for (let i = 0; i < shot.pixels.length; i += 4) if (shot.pixels[i] || shot.pixels[i + 1] || shot.pixels[i + 2]) litInShot += 1;
  assert.ok(litInShot > 1000, `${litInShot} lit pixels in the screenshot`);
  await page.screenshot({ path: join(site, '..', 'page-test.png') });

  // Resized to a large screen's full size: painted again at the new size (the memory grows).
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewportSize({ width: 1920, height: 1200 });
  await page.waitForFunction(() => {
    const c = document.getElementById('screen');
    return c.clientWidth > 1900 && c.width === 2 * c.clientWidth;
  });
  const litPixels = await page.evaluate(async () => {
    const d = (await window.tvlabScreen.pixels()).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] || d[i + 1] || d[i + 2]) n += 1;
    return n;
  });
  assert.ok(litPixels > 10000, `${litPixels} lit pixels after the resize`);

  // F11, as in the window: the screen alone fills the display, and F11 again gives the page back.
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement?.id === 'stage');
  await page.waitForFunction(() => document.getElementById('screen').height === 2400);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard', 'the keyboard stays with the screen');
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  assert.deepEqual(errors, []);
  await page.close();
});

// The canvas as the window's scaler would paint it, computed here on its own: the 4:3 picture
// centred between black bars; each canvas pixel the average of the frame pixels it covers, weighted
// by the share of each in 1/256 (the last share of a pixel making the sum 256), across and then
// down, in 8.8-bit sums rounded at the end.
function scaledFrame(frame, width, height) {
  let w;
  let h;
  if (width * 3 <= height * 4) {
    w = width;
    h = Math.max(1, Math.floor((width * 3 + 2) / 4));
  } else {
    h = height;
    w = Math.max(1, Math.floor((height * 4 + 1) / 3));
  }
  w = Math.min(w, width);
  h = Math.min(h, height);
  const x0 = Math.floor((width - w) / 2);
  const y0 = Math.floor((height - h) / 2);
  const axis = (S, D) => Array.from({ length: D }, (_, d) => {
    const a = d * S;
    const b = (d + 1) * S;
    const first = Math.floor(a / D);
    const last = Math.floor((b - 1) / D);
    const shares = [];
    let given = 0;
    for (let s = first; s <= last; ++s) {
      const overlap = Math.min(b, (s + 1) * D) - Math.max(a, s * D);
      const share = s === last ? 256 - given : Math.floor((overlap * 256 + Math.floor(S / 2)) / S);
      given += share;
      shares.push(share);
    }
    return { first, shares };
  });
  const across = axis(frame.width, w);
  const down = axis(frame.height, h);
  const rows = [];
  for (let sy = 0; sy < frame.height; ++sy) {
    const row = new Array(w * 3).fill(0);
    across.forEach(({ first, shares }, dx) => {
      shares.forEach((share, k) => {
        for (let c = 0; c < 3; ++c) row[dx * 3 + c] += share * frame.pixels[((sy * frame.width) + first + k) * 4 + c];
      });
    });
    rows.push(row);
  }
  const out = Buffer.alloc(width * height * 4);
  for (let i = 3; i < out.length; i += 4) out[i] = 255;
  down.forEach(({ first, shares }, dy) => {
    for (let dx = 0; dx < w; ++dx) {
      for (let c = 0; c < 3; ++c) {
        let sum = 0;
        shares.forEach((share, k) => { sum += share * rows[first + k][dx * 3 + c]; });
        out[(((y0 + dy) * width) + x0 + dx) * 4 + c] = Math.floor((sum + 32768) / 65536);
      }
    }
  });
  return out;
}

test('the canvas is the program\'s frame scaled pixel for pixel: at its first wait, after a change and on a new size', async () => {
  const native = nativeRun('secamdecoder', '\n');
  const page = await lab.browser.newPage({ viewport: { width: 901, height: 613 } });
  await page.goto(`${lab.url}secamdecoder.html`);
  const canvas = () => page.evaluate(async () => {
    const { width, height, data } = await window.tvlabScreen.pixels();
    return { width, height, data: Array.from(data) };
  });
  const differing = (shown, frame) => {
    const expected = scaledFrame(frame, shown.width, shown.height);
    let n = 0;
    for (let i = 0; i < expected.length; i += 4) {
      if ([0, 1, 2, 3].some((c) => expected[i + c] !== shown.data[i + c])) n += 1;
    }
    return n;
  };
  assert.equal(await settled(page), 'waiting-key');
  const first = await canvas();
  assert.ok(first.width > 800, `${first.width}x${first.height}`);
  assert.equal(differing(first, native.frames[0]), 0, 'the first wait, painted on a new canvas');
  await page.keyboard.press('Enter');
  assert.equal(await settled(page), 'waiting-key');
  assert.equal(differing(await canvas(), native.frames[1]), 0, 'the next frame, painted where it changed');
  await page.setViewportSize({ width: 1234, height: 777 });
  await page.waitForFunction((before) => document.getElementById('screen').width !== before, first.width);
  await page.waitForTimeout(500);
  const resized = await canvas();
  assert.notEqual(resized.width, first.width);
  assert.equal(differing(resized, native.frames[1]), 0, 'the same frame on a canvas of the new size');
  await page.close();
});

test('the landing page is its own colour down to its end, beyond the height of the window', async () => {
  const page = await lab.browser.newPage({ viewport: { width: 1280, height: 720 } });
  await page.goto(`${lab.url}index.html`);
  await page.waitForFunction(() => [...document.images].every((img) => img.complete));
  const shot = decodePng(await page.screenshot({ fullPage: true }));
  assert.ok(shot.height > 720, `the page is ${shot.height} pixels tall`);
  const colour = (x, y) => [...shot.pixels.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3)];
  // Outside the cards, at the top and at the bottom: #10101a.
  for (const y of [2, 700, shot.height - 2]) {
    for (const x of [2, shot.width - 3]) assert.deepEqual(colour(x, y), [0x10, 0x10, 0x1a], `at ${x},${y}`);
  }
  await page.close();
});
