// Real time in the page: secamcoder's title pauses and its scheme's animation, keys typed during
// them, and a page that does no work while the program waits for a key.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { deflateSync } from 'node:zlib';
import { browserAndSite, download, nativeRun, savedFrame, settled } from './support.mjs';

const lab = browserAndSite();

// Notes the time (from the start of navigation) when the page first waits for a key. The title's
// waits are timed from the program's first frame, which it shows as its first wait begins: the
// time the page takes to load (longer on a loaded machine) is not the waits'.
const fromFirstFrame = (page) => page.evaluate(
  () => (window.firstKeyWait - performance.getEntriesByName('tvlab-first-frame')[0].startTime) / 1000);

async function pageWithWaitClock() {
  const page = await lab.browser.newPage();
  await page.addInitScript(() => {
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver((changes, observer) => {
        if (document.body.dataset.state === 'waiting-key') {
          window.firstKeyWait = performance.now();
          observer.disconnect();
        }
      }).observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
    });
  });
  return page;
}

test('secamcoder: the title pauses take their 9 s, then the page rests at the key wait', { timeout: 60000 }, async () => {
  const page = await pageWithWaitClock();
  await page.goto(`${lab.url}secamcoder.html`);
  assert.equal(await settled(page, 30000), 'waiting-key');
  const seconds = await fromFirstFrame(page);
  assert.ok(Math.abs(seconds - 9) <= 0.02 * 9, `first key wait ${seconds.toFixed(3)} s after the first frame`);

  // Main-thread busy time over 5 s at the key wait (nothing of the test runs in the page meanwhile).
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await busy();
  await new Promise((resolve) => setTimeout(resolve, 5000));
  const share = (await busy() - before) / 5;
  assert.ok(share < 0.02, `main thread busy ${(share * 100).toFixed(3)} % of the key wait`);
  await page.close();
});

test('secamcoder: ENTER typed during the title pause is kept for the key wait after it', { timeout: 60000 }, async () => {
  const native = nativeRun('secamcoder', '\n');
  const page = await pageWithWaitClock();
  await page.goto(`${lab.url}secamcoder.html`);
  await page.waitForTimeout(2000);
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
  await page.keyboard.press('Enter');
  assert.equal(await settled(page, 30000), 'waiting-key');
  const seconds = (await page.evaluate(() => window.firstKeyWait)) / 1000;
  assert.ok(seconds >= 9 * 0.98, `the pauses still ran: first key wait after ${seconds.toFixed(3)} s`);
  // The title took the typed ENTER at once: the page waits at the frame after it.
  assert.equal(await page.locator('#screen-text').textContent(), native.frames[1].text);
  await page.close();
});

test('secamcoder started again during its title pause runs its own pauses only', { timeout: 60000 }, async () => {
  const page = await pageWithWaitClock();
  await page.goto(`${lab.url}secamcoder.html`);
  await page.waitForTimeout(4000);
  const restarted = await page.evaluate(() => {
    document.getElementById('restart').click();
    return performance.now();
  });
  assert.equal(await settled(page, 30000), 'waiting-key');
  // The first run's timers, cut off by the restart, move nothing on: the key wait comes 9 s after
  // the restart, not 9 s after the first start.
  const seconds = ((await page.evaluate(() => window.firstKeyWait)) - restarted) / 1000;
  assert.ok(Math.abs(seconds - 9) <= 0.02 * 9, `first key wait ${seconds.toFixed(3)} s after the restart`);
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'waiting-key');
  await page.close();
});

test('secamcoder: keys typed while the scheme runs its lines are kept for the waits after it', { timeout: 90000 }, async () => {
  // ENTER at the title, the task and the spectrum text starts the scheme: 16 lines of 2 s. The two
  // keys typed during it leave the scheme and the colour bar table; then the bar count is asked.
  const native = nativeRun('secamcoder', '\n'.repeat(5));
  const page = await lab.browser.newPage({ acceptDownloads: true });
  await page.goto(`${lab.url}secamcoder.html`);
  for (let i = 0; i < 3; ++i) {
    assert.equal(await settled(page, 30000), 'waiting-key');
    await page.keyboard.press('Enter');
  }
  const started = await page.evaluate(() => performance.now());
  await page.waitForTimeout(3000);
  await page.keyboard.press('Enter');
  await page.waitForTimeout(2000);
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running', 'typed while the scheme runs');
  assert.equal(await settled(page, 60000), 'waiting-line');
  const seconds = (await page.evaluate(() => performance.now()) - started) / 1000;
  assert.ok(seconds >= 32 * 0.98, `the scheme ran all its lines: the bar count asked after ${seconds.toFixed(3)} s`);
  const frame = await savedFrame(page);
  assert.equal(frame.text, native.frames.at(-1).text);
  assert.ok(frame.pixels.equals(native.frames.at(-1).pixels), 'the frame of the bar count question');
  assert.ok((await download(page, '#save-text')).equals(native.transcript), 'the session text is the stream transcript');
  await page.close();
});

test('secamcoder: a tab held back for 5 s during the title still reaches its key wait on schedule', { timeout: 60000 }, async () => {
  // A hidden or frozen tab gets no timers for a while; here the page is held in the debugger for
  // 5 s in the middle of the title's 9 s of waits. The waits after it catch up.
  const page = await pageWithWaitClock();
  await page.goto(`${lab.url}secamcoder.html`);
  await page.evaluate(() => {
    window.longestGap = 0;
    let last = performance.now();
    setInterval(() => {
      const now = performance.now();
      window.longestGap = Math.max(window.longestGap, now - last);
      last = now;
    }, 50);
  });
  await page.waitForTimeout(2000);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Debugger.enable');
  await cdp.send('Debugger.pause');
  await new Promise((resolve) => setTimeout(resolve, 5000));
  await cdp.send('Debugger.resume');
  assert.equal(await settled(page, 30000), 'waiting-key');
  assert.ok(await page.evaluate(() => window.longestGap) > 4500, 'the page was held');
  const seconds = await fromFirstFrame(page);
  assert.ok(Math.abs(seconds - 9) <= 0.02 * 9, `first key wait ${seconds.toFixed(3)} s after the first frame`);
  await page.close();
});

test('secamdecoder: during the delay line the canvas moves on and the page\'s document is left alone', { timeout: 120000 }, async () => {
  // The session's first ENTER, replayed from the address; the second starts the animation (270
  // waits of 0.15 s), which the engine's worker paints: nothing of the document changes meanwhile.
  const page = await lab.browser.newPage({ viewport: { width: 1024, height: 700 } });
  await page.goto(`${lab.url}secamdecoder.html#keys=secamdecoder.z${deflateSync(Buffer.from('\n')).toString('base64url')}`);
  assert.equal(await settled(page, 30000), 'waiting-key');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(1000);
  // A digest of the canvas's pixels.
  const picture = () => page.evaluate(async () => {
    const { data } = await window.tvlabScreen.pixels();
    let h = 0;
    for (let i = 0; i < data.length; ++i) h = (Math.imul(h, 31) + data[i]) | 0;
    return h;
  });
  const before = await picture();
  const changes = await page.evaluate(() => new Promise((resolve) => {
    const seen = [];
    const observer = new MutationObserver((records) => {
      for (const r of records) seen.push(`${r.type} ${r.target.id || r.target.nodeName} ${r.attributeName || ''}`);
    });
    observer.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
    setTimeout(() => {
      observer.disconnect();
      resolve({ seen, state: document.body.dataset.state });
    }, 3000);
  }));
  assert.deepEqual(changes, { seen: [], state: 'running' });
  assert.notEqual(await picture(), before, 'the animation drew meanwhile');
  await page.close();
});
