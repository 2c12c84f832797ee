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
