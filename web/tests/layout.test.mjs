// Nothing covered: each example session typed on a phone in portrait and on a tablet, and at every
// wait for input the keypad and the lines around the screen lie outside the canvas, the canvas lies
// inside the window, and the characters are large enough to read or the page asks to turn the
// phone. Tapping the picture at a key wait moves on.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { browserAndSite, nativeRun, sessionKeys, settled } from './support.mjs';
import { programs } from '../programs.mjs';

const lab = browserAndSite();

const devices = {
  'phone in portrait': { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  'tablet in landscape': { viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  'tablet in portrait': { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

// The layout at this moment, in CSS pixels.
function layout(page) {
  return page.evaluate(() => {
    const box = (id) => {
      const element = document.getElementById(id);
      if (!element || element.hidden || getComputedStyle(element).display === 'none') return null;
      const r = element.getBoundingClientRect();
      return r.width && r.height ? { left: r.left, top: r.top, right: r.right, bottom: r.bottom } : null;
    };
    return {
      screen: box('screen'), keypad: box('keypad'), bar: box('bar'), header: document.querySelector('header').getBoundingClientRect().bottom,
      turn: box('turn'), window: { width: innerWidth, height: innerHeight },
      titleCut: (({ scrollWidth, clientWidth }) => scrollWidth > clientWidth)(document.querySelector('header h1')),
      pictureWidth: document.getElementById('screen').clientWidth,
    };
  });
}

const overlap = (a, b) => Boolean(a && b && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom);

function checkLayout(at, where) {
  assert.ok(at.screen, `${where}: the screen is shown`);
  assert.ok(at.keypad, `${where}: the keypad is shown on a touch screen`);
  assert.ok(!overlap(at.keypad, at.screen), `${where}: the keypad ${JSON.stringify(at.keypad)} over the screen ${JSON.stringify(at.screen)}`);
  assert.ok(!overlap(at.bar, at.screen), `${where}: the hint line over the screen`);
  assert.ok(at.screen.top >= at.header - 0.5, `${where}: the screen under the header`);
  for (const b of [at.screen, at.keypad]) {
    assert.ok(b.left >= -0.5 && b.top >= -0.5 && b.right <= at.window.width + 0.5 && b.bottom <= at.window.height + 0.5,
      `${where}: ${JSON.stringify(b)} inside the window ${JSON.stringify(at.window)}`);
  }
  // The 4:3 picture in the canvas: 80 characters across its width or its height's 4/3.
  const picture = Math.min(at.screen.right - at.screen.left, ((at.screen.bottom - at.screen.top) * 4) / 3);
  assert.ok(picture / 80 >= 8 || at.turn, `${where}: characters ${(picture / 80).toFixed(1)} px wide and no advice to turn the phone`);
}

// Three sessions at a time: more would load the machine for the timing tests that run beside them.
describe('no keypad over the screen at any wait of an example session', { concurrency: 3 }, () => {
  for (const [device, options] of Object.entries(devices)) {
    for (const program of programs) {
      if (device === 'tablet in portrait' && program !== 'secamdecoder') continue;  // one session is enough there
      test(`${program}, ${device}`, { timeout: 300000 }, async () => {
        const context = await lab.browser.newContext(options);
        const page = await context.newPage();
        await page.goto(`${lab.url}${program}.html`);
        const keys = sessionKeys(program).replace(/\r\n/g, '\n');
        let waits = 0;
        for (let at = 0; ; ++at) {
          const state = await settled(page);
          if (state === 'ended') break;
          const now = await layout(page);
          checkLayout(now, `wait ${++waits} (${state})`);
          if (device === 'phone in portrait' && waits === 1) {
            // Height to spare, width short: the picture straight under the header, the name whole.
            assert.ok(now.screen.top - now.header < 4, `the screen ${now.screen.top - now.header} px below the header`);
            assert.ok(!now.titleCut, "the program's name is cut short");
          }
          assert.ok(at < keys.length, 'the session ends with its keys');
          const key = keys[at];
          await page.keyboard.press(key === '\n' ? 'Enter' : key === '\b' ? 'Backspace' : key);
        }
        const end = await layout(page);
        assert.equal(end.keypad, null, 'the keypad goes once the program has ended');
        if (device === 'phone in portrait') assert.ok(end.turn, 'a phone in portrait is advised to turn');
        assert.ok(waits > 10);
        await context.close();
      });
    }
  }
});

test('on a phone, tapping the picture at a key wait moves on, as ENTER does', async () => {
  const native = nativeRun('secamcoder', '\n');
  const context = await lab.browser.newContext(devices['phone in portrait']);
  const page = await context.newPage();
  await page.goto(`${lab.url}secamcoder.html`);
  assert.equal(await settled(page, 30000), 'waiting-key');
  assert.match(await page.locator('#hint').textContent(), /Коснитесь экрана/);
  await page.tap('#screen');
  assert.equal(await settled(page, 30000), 'waiting-key');
  assert.equal(await page.locator('#screen-text').textContent(), native.frames[1].text);
  await context.close();
});
