// Nothing covered: each example session typed on a phone in portrait, on tablets and in a course
// system's frame, and at every wait for input the keypad and the lines around the screen lie
// outside the canvas, the canvas lies inside the window, and the characters are large enough to
// read or the page asks to turn the phone; a tablet lying on its side has a compact header and the
// keypad beside the picture. On a phone, the picture enlarges to read, follows the line being typed,
// and the menu gets out of the way. Tapping the picture at a key wait moves on.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { boxesOf, browserAndSite, nativeRun, sessionKeys, settled } from './support.mjs';
import { programs } from '../programs.mjs';

const lab = browserAndSite();

const touch = { isMobile: true, hasTouch: true };
// Each device, and the programs whose whole sessions are typed on it (all where none are named).
const devices = {
  'phone in portrait': { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, ...touch },
  'small phone in portrait': { viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, ...touch, only: ['pushpull'] },
  'tablet in landscape': { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, ...touch },
  'tablet in portrait': { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, ...touch, only: ['secamdecoder'] },
  'large tablet in landscape': { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, ...touch, only: ['videoamp'] },
};
const context = (device) => {
  const { only, ...options } = devices[device];
  return lab.browser.newContext(options);
};

// The layout at this moment, in CSS pixels.
async function layout(page) {
  const boxes = await boxesOf(page, ['screen', 'keypad', 'bar', 'turn']);
  return page.evaluate((box) => {
    // The rows of the header: its visible parts, counted by where their middles lie.
    const middles = [...document.querySelector('header').children].map((e) => e.getBoundingClientRect())
      .filter((r) => r.width > 2 && r.height > 2).map((r) => (r.top + r.bottom) / 2).sort((a, b) => a - b);
    const headerRows = middles.filter((m, i) => i === 0 || m - middles[i - 1] > 8).length;
    return {
      headerRows,
      ...box, header: document.querySelector('header').getBoundingClientRect().bottom, window: { width: innerWidth, height: innerHeight },
      titleCut: (({ scrollWidth, clientWidth }) => scrollWidth > clientWidth)(document.querySelector('header h1')),
      pictureWidth: document.getElementById('screen').clientWidth,
    };
  }, boxes);
}

const overlap = (a, b) => Boolean(a && b && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom);

// The picture's width in CSS pixels: the 4:3 picture in the canvas, its whole width or its
// height's 4/3.
const pictureWidth = (screen) => Math.min(screen.right - screen.left, ((screen.bottom - screen.top) * 4) / 3);

function checkLayout(at, where, { keypad = true } = {}) {
  assert.ok(at.screen, `${where}: the screen is shown`);
  if (keypad) assert.ok(at.keypad, `${where}: the keypad is shown on a touch screen`);
  assert.ok(!overlap(at.keypad, at.screen), `${where}: the keypad ${JSON.stringify(at.keypad)} over the screen ${JSON.stringify(at.screen)}`);
  assert.ok(!overlap(at.bar, at.screen), `${where}: the hint line over the screen`);
  assert.ok(at.screen.top >= at.header - 0.5, `${where}: the screen under the header`);
  for (const b of [at.screen, at.keypad].filter(Boolean)) {
    assert.ok(b.left >= -0.5 && b.top >= -0.5 && b.right <= at.window.width + 0.5 && b.bottom <= at.window.height + 0.5,
      `${where}: ${JSON.stringify(b)} inside the window ${JSON.stringify(at.window)}`);
  }
  // 80 characters across the picture.
  const cell = pictureWidth(at.screen) / 80;
  assert.ok(cell >= 8 || at.turn, `${where}: characters ${cell.toFixed(1)} px wide and no advice to turn the phone`);
}

// The typed session's keys one at a time, with the layout checked at every wait for input (and
// `atWait(layout, state, waits)` for more); `press(key)` types one.
async function typeChecked(page, program, layoutOf, press, atWait) {
  const keys = sessionKeys(program).replace(/\r\n/g, '\n');
  let waits = 0;
  for (let at = 0; ; ++at) {
    const state = await settled(page);
    if (state === 'ended') return waits;
    await atWait(await layoutOf(), state, ++waits);
    assert.ok(at < keys.length, 'the session ends with its keys');
    await press(keys[at] === '\n' ? 'Enter' : keys[at] === '\b' ? 'Backspace' : keys[at]);
  }
}

// Three sessions at a time: more would load the machine for the timing tests that run beside them.
describe('no keypad over the screen at any wait of an example session', { concurrency: 3 }, () => {
  for (const [device, { only }] of Object.entries(devices)) {
    for (const program of only || programs) {
      test(`${program}, ${device}`, { timeout: 300000 }, async () => {
        const browsing = await context(device);
        const page = await browsing.newPage();
        await page.goto(`${lab.url}${program}.html`);
        const waits = await typeChecked(page, program, () => layout(page), (key) => page.keyboard.press(key), (now, state, wait) => {
          checkLayout(now, `wait ${wait} (${state})`);
          if (device.startsWith('phone in portrait') && wait === 1) {
            // Height to spare, width short: the picture straight under the header, the name whole.
            assert.ok(now.screen.top - now.header < 4, `the screen ${now.screen.top - now.header} px below the header`);
            assert.ok(!now.titleCut, "the program's name is cut short");
          }
          if (device.includes('tablet in landscape')) {
            // Lying on its side: the header one row, the keypad beside the picture, 8 pixels a cell.
            assert.equal(now.headerRows, 1, `wait ${wait}: the header in one row`);
            assert.ok(now.keypad.left >= now.screen.right - 0.5, `wait ${wait}: the keypad ${JSON.stringify(now.keypad)} beside the screen ${JSON.stringify(now.screen)}`);
            assert.ok(pictureWidth(now.screen) >= 640, `wait ${wait}: the picture ${pictureWidth(now.screen)} px wide`);
          }
        });
        const end = await layout(page);
        assert.equal(end.keypad, null, 'the keypad goes once the program has ended');
        if (device.includes('phone in portrait')) assert.ok(end.turn, 'a phone in portrait is advised to turn');
        assert.ok(waits > 10);
        await browsing.close();
      });
    }
  }
});

// A course system shows the page in a frame of its own: about 1000x600 CSS pixels on a computer.
test('in a course system\'s frame of 1000x600, the header is one row and the picture 640 pixels wide at every wait', { timeout: 300000 }, async () => {
  const browsing = await lab.browser.newContext({ viewport: { width: 1200, height: 800 } });
  const page = await browsing.newPage();
  // The system's page, from the same server as the program's, as a course system serves both.
  await page.route(`${lab.url}course.html`, (route) => route.fulfill({ contentType: 'text/html',
    body: '<!doctype html><title>course</title><body style="margin: 0"><iframe src="videoamp.html" style="width: 1000px; height: 600px; border: 0"></iframe>' }));
  await page.goto(`${lab.url}course.html`);
  const frame = page.frame({ url: /videoamp\.html$/ });
  await frame.waitForFunction(() => document.body && document.body.dataset.state !== 'running');
  await frame.click('#screen');  // the student clicks into the frame once to give it the keyboard
  const waits = await typeChecked(frame, 'videoamp', () => layout(frame), (key) => page.keyboard.press(key), (now, state, wait) => {
    assert.deepEqual(now.window, { width: 1000, height: 600 });
    checkLayout(now, `wait ${wait} (${state})`, { keypad: false });
    assert.equal(now.headerRows, 1, `wait ${wait}: the header in one row`);
    assert.ok(pictureWidth(now.screen) >= 640, `wait ${wait}: the picture ${pictureWidth(now.screen)} px wide`);
  });
  assert.ok(waits > 10);
  await browsing.close();
});

test('on a phone, tapping the picture at a key wait moves on, as ENTER does; a double tap enlarges it instead', async () => {
  const native = nativeRun('secamcoder', '\n');
  const browsing = await context('phone in portrait');
  const page = await browsing.newPage();
  await page.goto(`${lab.url}secamcoder.html`);
  assert.equal(await settled(page, 30000), 'waiting-key');
  assert.match(await page.locator('#hint').textContent(), /Коснитесь экрана/);
  const title = await page.locator('#screen-text').textContent();
  for (const enlarged of [true, false]) {
    await page.tap('#screen');
    await page.tap('#screen');
    assert.equal(await zoomed(page), enlarged, enlarged ? 'a double tap enlarges the picture' : 'and the next makes it whole');
    await page.waitForTimeout(600);  // twice the time between the taps of a double tap
    assert.equal(await state(page), 'waiting-key', 'a double tap is no ENTER');
    assert.equal(await page.locator('#screen-text').textContent(), title);
  }
  // A single tap moves on once no second tap has come.
  await page.tap('#screen');
  await page.waitForFunction((shown) => document.getElementById('screen-text').textContent !== shown, title);
  assert.equal(await settled(page, 30000), 'waiting-key');
  assert.equal(await page.locator('#screen-text').textContent(), native.frames[1].text);
  await browsing.close();
});

// Enlarged or whole, and how: the sizes of the picture's frame and of its canvas (CSS pixels),
// where the frame is scrolled to, and the line cursor's box on the page.
const zoomed = (page) => page.evaluate(() => document.getElementById('picture').classList.contains('zoomed'));
function view(page) {
  return page.evaluate(() => {
    const frame = document.getElementById('picture').getBoundingClientRect();
    const screen = document.getElementById('screen');
    const cursor = document.getElementById('cursor');
    const c = cursor.getBoundingClientRect();
    return {
      frame: { left: frame.left, top: frame.top, right: frame.right, bottom: frame.bottom },
      canvas: { width: screen.clientWidth, height: screen.clientHeight },
      cursor: cursor.hidden ? null : { left: c.left, top: c.top, right: c.right, bottom: c.bottom },
    };
  });
}
const state = (page) => page.evaluate(() => document.body.dataset.state);

// Two fingers on the picture, moving apart (spread > 1) or together, as the browser reports them.
async function pinch(page, spread) {
  const box = await page.locator('#picture').boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  const cdp = await page.context().newCDPSession(page);
  const points = (d) => [{ x: x - d, y, id: 0 }, { x: x + d, y, id: 1 }];
  const from = spread > 1 ? 30 : 120;
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(from) });
  for (let step = 1; step <= 5; ++step) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(from * (1 + ((spread - 1) * step) / 5)) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

describe('on a phone the picture enlarges to read and follows the line being typed', () => {
  for (const device of ['phone in portrait', 'small phone in portrait']) {
    test(device, { timeout: 120000 }, async () => {
      const browsing = await context(device);
      const page = await browsing.newPage();
      await page.goto(`${lab.url}videoamp.html`);
      assert.equal(await settled(page), 'waiting-line');
      const whole = await view(page);
      const cell = ({ canvas }) => Math.min(canvas.width, (canvas.height * 4) / 3) / 80;
      assert.ok(cell(whole) < 9, `${cell(whole)} px a cell: small enough to want enlarging`);

      // A spreading pinch enlarges the picture, a closing one makes it whole again.
      await pinch(page, 3);
      assert.ok(await zoomed(page), 'a spreading pinch enlarges the picture');
      assert.ok(cell(await view(page)) >= 9, `enlarged: ${cell(await view(page))} px a cell`);
      await pinch(page, 1 / 3);
      assert.ok(!await zoomed(page), 'a closing pinch makes it whole');
      assert.deepEqual((await view(page)).canvas, whole.canvas);

      // Enlarged by a double tap, the session typed on the keypad: at every wait for a line the
      // line cursor is in the part of the picture shown, also after the lines have moved on.
      await page.tap('#screen');
      await page.tap('#screen');
      assert.ok(await zoomed(page), 'a double tap enlarges the picture');
      const waits = await typeChecked(page, 'videoamp', () => view(page), async (key) => {
        await page.tap(`#keypad button[data-key="${key === 'Enter' ? 13 : key === 'Backspace' ? 8 : key.charCodeAt(0)}"]`);
      }, async (now, waitState, wait) => {
        assert.ok(cell(now) >= 9, `wait ${wait}: ${cell(now)} px a cell`);
        if (waitState !== 'waiting-line') return;
        // The cursor is placed, and the view follows it, once the engine has painted the canvas.
        const inView = () => {
          const frame = document.getElementById('picture').getBoundingClientRect();
          const cursor = document.getElementById('cursor');
          const c = cursor.getBoundingClientRect();
          return !cursor.hidden && c.left >= frame.left && c.right <= frame.right && c.top >= frame.top && c.bottom <= frame.bottom;
        };
        const followed = await page.waitForFunction(inView, null, { timeout: 5000 }).then(() => true, () => false);
        const { frame, cursor } = await view(page);
        assert.ok(followed, `wait ${wait}: the cursor ${JSON.stringify(cursor)} in the view ${JSON.stringify(frame)}`);
      });
      assert.ok(waits > 10);
      await browsing.close();
    });
  }
});

test('on a phone the menu closes on a tap outside it, on Escape and when a key is typed', async () => {
  const browsing = await context('phone in portrait');
  const page = await browsing.newPage();
  await page.goto(`${lab.url}videoamp.html`);
  assert.equal(await settled(page), 'waiting-line');
  const menuShown = () => page.isVisible('#controls');
  const closings = [
    ['a digit of the keypad', () => page.tap('#keypad button[data-key="50"]')],
    ['ENTER of the keypad', () => page.tap('#keypad .enter')],
    ['a key of the keyboard', () => page.keyboard.press('3')],
    ['Escape', () => page.keyboard.press('Escape')],
    ['a tap on the picture below the menu', async () => {
      const box = await page.locator('#screen').boundingBox();
      await page.touchscreen.tap(box.x + 20, box.y + box.height - 10);
    }],
  ];
  for (const [what, close] of closings) {
    await page.tap('#menu-toggle');
    assert.ok(await menuShown(), `the menu opens (before ${what})`);
    await close();
    assert.ok(!await menuShown(), `${what} closes the menu`);
    assert.equal(await page.getAttribute('#menu-toggle', 'aria-expanded'), 'false');
  }
  // The keys went to the program: 2, ENTER, then 3 typed on the next line; Escape typed nothing.
  assert.match(await page.locator('#screen-text').textContent(), /\? 2\n[^]*\? 3\s*\n/);
  await browsing.close();
});
