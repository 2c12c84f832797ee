// Sessions that last, in Debian's Chromium: the page keeps a session's key log in the browser's
// storage, offers it again after a reload, steps back over the last answer, opens a session from
// its address or from a saved key file, and replays it to the very screen, text and transcript of
// the native program given the same keys. No session is lost by one key or click, and a damaged
// link, a refused log or storage that is not there leaves the page working.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { describe, test } from 'node:test';
import { deflateSync } from 'node:zlib';
import {
  browserAndSite, download, nativeRun, root, savedFrame, sessionKeys, settled,
} from './support.mjs';
import { programs } from '../programs.mjs';

const lab = browserAndSite();

// A session's address as the page makes it, made here with Node's zlib: the zlib stream of the
// log's bytes in base64url.
function fragmentOf(program, keys) {
  return `#keys=${program}.z${deflateSync(Buffer.from(keys, 'latin1')).toString('base64url')}`;
}

// The example session without its last answer, its last line.
function withoutLastLine(keys) {
  return keys.slice(0, keys.lastIndexOf('\n', keys.length - 2) + 1);
}

// A page in a browser context of its own (its own storage), which notes whether a replay ran
// (body[data-replaying] seen) and the errors it throws.
async function freshPage(options = {}) {
  const context = await lab.browser.newContext({ acceptDownloads: true, viewport: { width: 960, height: 760 }, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await context.addInitScript(() => {
    window.replayingSeen = false;
    new MutationObserver(() => {
      if (document.body && 'replaying' in document.body.dataset) window.replayingSeen = true;
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-replaying'] });
  });
  return page;
}

// Waits for the program to wait for input or end after a replay.
async function replayed(page) {
  await page.waitForFunction(() => !('replaying' in document.body.dataset), null, { timeout: 60000 });
  return settled(page);
}

// Types keys as a student at the keyboard would (ENTER as the key), each once the program waits.
async function typeKeys(page, keys) {
  for (const key of keys) {
    await settled(page);
    await page.keyboard.press(key === '\n' ? 'Enter' : key);
  }
  return settled(page);
}

// The session the browser keeps of the program, typed in one tab, as { keys, ended } in JSON; null
// where none is kept.
const kept = (page, program) => page.evaluate((p) => {
  const slots = Object.keys(localStorage).filter((k) => k.startsWith(`tvlab.session.${p}.`));
  if (slots.length !== 1) return slots.length === 0 ? null : `${slots.length} sessions kept`;
  const { keys, ended } = JSON.parse(localStorage.getItem(slots[0]));
  return JSON.stringify({ keys, ended });
}, program);
// Every session the browser keeps of the program, as { keys, ended }, the one typed last first.
const allKept = (page, program) => page.evaluate((p) => Object.keys(localStorage)
  .filter((k) => k.startsWith(`tvlab.session.${p}.`)).map((k) => JSON.parse(localStorage.getItem(k)))
  .sort((x, y) => y.at - x.at).map(({ keys, ended }) => ({ keys, ended })), program);
const screenText = (page) => page.locator('#screen-text').textContent();
const notice = (page) => page.locator('#session-notice').textContent();

async function expectScreenOf(page, native) {
  const frame = await savedFrame(page);
  const expected = native.frames.at(-1);
  assert.equal(frame.text, expected.text);
  assert.ok(frame.pixels.equals(expected.pixels), 'the pixels of the native snapshot');
}

describe('sessions that last', { concurrency: true }, () => {
  test('each example session replayed from its address ends as the native program given the same keys',
    { timeout: 120000 }, async () => {
      for (const program of programs) {
        const keys = sessionKeys(program);
        for (const log of [keys, withoutLastLine(keys)]) {
          const native = nativeRun(program, log);
          const page = await freshPage();
          await page.goto(`${lab.url}${program}.html${fragmentOf(program, log)}`);
          const state = await replayed(page);
          if (log === keys) {
            assert.equal(state, 'ended', program);
            assert.equal(await page.evaluate(() => document.body.dataset.status), String(native.status));
          } else {
            assert.match(state, /^waiting-/, program);  // at the wait of the last answer
          }
          await expectScreenOf(page, native);
          const text = await download(page, '#save-text');
          assert.ok(text.equals(native.transcript), `${program}: the session text is the stream transcript`);
          assert.equal(await page.evaluate(() => window.replayingSeen), true);
          // A session opened from its address is kept only once a key of it is typed.
          assert.equal(await kept(page, program), null);
          assert.deepEqual(page.errors, []);
          await page.context().close();
        }
      }
    });

  test('ENTER after the end starts nothing, and a finished session is not offered again', async () => {
    const keys = sessionKeys('videoamp');
    const native = nativeRun('videoamp', keys);
    const page = await freshPage();
    await page.goto(`${lab.url}videoamp.html`);
    assert.equal(await typeKeys(page, keys), 'ended');
    // The focus is with the screen's keyboard field, where keys do nothing now; no button has it.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keyboard');
    for (const key of ['Enter', ' ', 'Enter']) await page.keyboard.press(key);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'ended');
    assert.ok((await download(page, '#save-text')).equals(native.transcript), 'the whole session text is still there');
    assert.deepEqual(JSON.parse(await kept(page, 'videoamp')), { keys, ended: true });
    await page.reload();
    assert.equal(await settled(page), 'waiting-line');
    assert.equal(await page.isVisible('#continue'), false);
    assert.equal(await screenText(page), native.frames[0].text);
    await page.context().close();
  });

  test('a session continues after a reload, and a restart keeps it until a key of the new one is typed',
    async () => {
      const typed = '3\n1,0.6\n2,0.635\n';
      const native = nativeRun('videoamp', typed);
      const page = await freshPage();
      await page.goto(`${lab.url}videoamp.html`);
      await typeKeys(page, typed);
      await page.reload();
      // Nothing starts before the choice; the focus is on "Продолжить сеанс", so ENTER continues.
      assert.equal(await settled(page), 'choosing');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'continue');
      await page.keyboard.press('Enter');
      assert.equal(await replayed(page), 'waiting-line');
      await expectScreenOf(page, native);
      assert.ok((await download(page, '#save-text')).equals(native.transcript));
      assert.equal(await page.isVisible('#continue'), false);

      // Restarted: a new session, the kept one offered; continued again.
      await page.click('#restart');
      assert.equal(await settled(page), 'waiting-line');
      assert.equal(await page.isVisible('#continue'), true);
      await page.click('#continue');
      assert.equal(await replayed(page), 'waiting-line');
      await expectScreenOf(page, native);

      // Restarted, and a key of the new session typed: that one is kept now.
      await page.click('#restart');
      await typeKeys(page, '2\n');
      assert.equal(await page.isVisible('#continue'), false);
      assert.deepEqual(JSON.parse(await kept(page, 'videoamp')), { keys: '2\n', ended: false });
      // Leaving by the link to all programs and coming back offers it.
      await page.click('text=Все программы');
      await page.click('h2 a[href="videoamp.html"]');
      assert.equal(await settled(page), 'choosing');
      await page.click('#continue');
      assert.equal(await replayed(page), 'waiting-line');
      await expectScreenOf(page, nativeRun('videoamp', '2\n'));
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });

  test('two tabs of a program keep two sessions: a reload continues its tab\'s, a new tab offers both, the one typed last first',
    { timeout: 120000 }, async () => {
      const a = await freshPage();
      const context = a.context();
      await a.goto(`${lab.url}videoamp.html`);
      await typeKeys(a, '3\n1,0.6\n');
      // The second tab is offered the first one's session, and begins one of its own.
      const b = await context.newPage();
      await b.goto(`${lab.url}videoamp.html`);
      assert.equal(await settled(b), 'choosing');
      await b.click('#restart');
      await typeKeys(b, '2\n');
      await typeKeys(a, '2,0.635\n');
      assert.deepEqual(await allKept(a, 'videoamp'), [{ keys: '3\n1,0.6\n2,0.635\n', ended: false }, { keys: '2\n', ended: false }]);

      // Each tab reloaded continues its own session.
      for (const [tab, keys] of [[b, '2\n'], [a, '3\n1,0.6\n2,0.635\n']]) {
        await tab.reload();
        assert.equal(await settled(tab), 'choosing');
        assert.equal(await tab.evaluate(() => document.activeElement.id), 'continue');
        await tab.keyboard.press('Enter');
        assert.equal(await replayed(tab), 'waiting-line');
        await expectScreenOf(tab, nativeRun('videoamp', keys));
      }

      // A new tab offers both, the one typed last first, each with its answers; the other one
      // chosen continues it.
      const c = await context.newPage();
      await c.goto(`${lab.url}videoamp.html`);
      assert.equal(await settled(c), 'choosing');
      assert.equal(await c.isVisible('#kept-sessions'), true);
      const options = await c.locator('#kept-sessions option').allTextContents();
      assert.equal(options.length, 2);
      assert.match(options[0], /, ответов: 3$/);
      assert.match(options[1], /, ответов: 1$/);
      await c.selectOption('#kept-sessions', { index: 1 });
      await c.click('#continue');
      assert.equal(await replayed(c), 'waiting-line');
      await expectScreenOf(c, nativeRun('videoamp', '2\n'));
      // Typed on while the tab it came from is open, it is kept as a session of its own.
      await typeKeys(c, '1,0.6\n');
      assert.deepEqual(await allKept(a, 'videoamp'),
        [{ keys: '2\n1,0.6\n', ended: false }, { keys: '3\n1,0.6\n2,0.635\n', ended: false }, { keys: '2\n', ended: false }]);

      // A tab the browser duplicated starts with a copy of its tab's identity, which the open tab
      // still holds: its session is a new one, and the other tab's stays.
      const d = await context.newPage();
      const identity = await a.evaluate(() => sessionStorage.getItem('tvlab.tab.videoamp'));
      await d.addInitScript((value) => { sessionStorage.setItem('tvlab.tab.videoamp', value); }, identity);
      await d.goto(`${lab.url}videoamp.html`);
      assert.equal(await settled(d), 'choosing');
      await d.click('#restart');
      await typeKeys(d, '4\n');
      const all = await allKept(a, 'videoamp');
      assert.equal(all.length, 4);
      assert.deepEqual(all[0], { keys: '4\n', ended: false });
      assert.ok(all.some((k) => k.keys === '3\n1,0.6\n2,0.635\n'), 'the first tab\'s session is kept');
      assert.deepEqual(a.errors, []);
      await context.close();
    });

  test('two frames of a program in one page keep a session each, and a reload gives each its own', { timeout: 60000 }, async () => {
    const page = await freshPage({ viewport: { width: 1900, height: 800 } });
    await page.route(`${lab.url}two-frames.html`, (route) => route.fulfill({
      contentType: 'text/html; charset=utf-8',
      body: '<!doctype html><title>two frames</title>'
        + '<iframe src="videoamp.html" style="width: 900px; height: 700px"></iframe>'
        + '<iframe src="videoamp.html" style="width: 900px; height: 700px"></iframe>',
    }));
    const frames = async () => {
      await page.waitForFunction(() => [...document.querySelectorAll('iframe')]
        .every((f) => f.contentDocument?.body?.dataset.state && f.contentDocument.body.dataset.state !== 'running'));
      return page.frames().filter((f) => f.url().endsWith('/videoamp.html'));
    };
    const sessions = ['3\n1,0.6\n', '2\n'];
    await page.goto(`${lab.url}two-frames.html`);
    const first = await frames();
    for (const [i, keys] of sessions.entries()) {
      if (await settled(first[i]) === 'choosing') await first[i].click('#restart');
      for (const key of keys) {
        await settled(first[i]);
        await first[i].focus('#keyboard');
        await page.keyboard.press(key === '\n' ? 'Enter' : key);
      }
      await settled(first[i]);
    }
    assert.deepEqual((await allKept(page, 'videoamp')).map((k) => k.keys).sort(), [...sessions].sort());
    await page.reload();
    const again = await frames();
    for (const [i, keys] of sessions.entries()) {
      assert.equal(await settled(again[i]), 'choosing');
      await again[i].click('#continue');
      assert.equal(await replayed(again[i]), 'waiting-line');
      assert.equal(await again[i].locator('#screen-text').textContent(), nativeRun('videoamp', keys).frames.at(-1).text);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('the one session a page kept before tabs kept their own is offered, continued and kept on', async () => {
    const page = await freshPage();
    await page.goto(`${lab.url}index.html`);
    await page.evaluate(() => localStorage.setItem('tvlab.session.videoamp', JSON.stringify({ keys: '3\n1,0.6\n', ended: false })));
    await page.goto(`${lab.url}videoamp.html`);
    assert.equal(await settled(page), 'choosing');
    await page.keyboard.press('Enter');
    assert.equal(await replayed(page), 'waiting-line');
    await expectScreenOf(page, nativeRun('videoamp', '3\n1,0.6\n'));
    await typeKeys(page, '2,0.635\n');
    assert.equal(await page.evaluate(() => localStorage.getItem('tvlab.session.videoamp')), null);
    assert.deepEqual(JSON.parse(await kept(page, 'videoamp')), { keys: '3\n1,0.6\n2,0.635\n', ended: false });
    await page.context().close();
  });

  test('the browser keeps at most eight sessions of a program: the ones typed longest ago go, finished ones first', async () => {
    const page = await freshPage();
    await page.goto(`${lab.url}index.html`);
    // Twelve sessions of other tabs, typed at the times 1 to 12; the ones at 3 and 10 finished.
    await page.evaluate(() => {
      for (let at = 1; at <= 12; ++at) {
        const id = at.toString(16).padStart(16, '0');
        localStorage.setItem(`tvlab.session.videoamp.${id}`, JSON.stringify({ keys: `${at}\n`, ended: at === 3 || at === 10, at, answers: 1 }));
      }
    });
    await page.goto(`${lab.url}videoamp.html`);
    assert.equal(await settled(page), 'choosing');
    await page.click('#restart');
    await typeKeys(page, '2\n');
    const left = (await allKept(page, 'videoamp')).map((k) => k.keys);
    // This tab's and the seven others typed last; finished ones went first.
    assert.deepEqual(left, ['2\n', '12\n', '11\n', '9\n', '8\n', '7\n', '6\n', '5\n']);
    await page.context().close();
  });

  test('step back takes away a line answer, then another, back to the start', async () => {
    const page = await freshPage();
    await page.goto(`${lab.url}videoamp.html`);
    await typeKeys(page, '3\n1,0.6\n2,');  // a line begun after the last answer goes with it
    for (const before of ['3\n', '']) {
      await page.click('#step-back');
      assert.equal(await replayed(page), 'waiting-line');
      await expectScreenOf(page, nativeRun('videoamp', before));
    }
    assert.equal(await page.isDisabled('#step-back'), true);
    // Nothing was typed since the steps: the longer session is still the kept one, offered.
    assert.equal(await page.isVisible('#continue'), true);
    await page.context().close();
  });

  test('step back takes away one key at a key wait', { timeout: 60000 }, async () => {
    // secamcoder's amplitude explorer moves its marker by one step a key (4 and 6) until ENTER.
    const keys = sessionKeys('secamcoder');
    const explorer = keys.indexOf('6666444\n');
    const log = keys.slice(0, explorer + 6);  // "66666" ... up to the fifth key of the explorer
    const page = await freshPage();
    await page.goto(`${lab.url}secamcoder.html${fragmentOf('secamcoder', log)}`);
    assert.equal(await replayed(page), 'waiting-key');
    await expectScreenOf(page, nativeRun('secamcoder', log));
    await page.click('#step-back');
    assert.equal(await replayed(page), 'waiting-key');
    await expectScreenOf(page, nativeRun('secamcoder', log.slice(0, -1)));
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('a shared link opens the same state in a fresh browser context', async () => {
    const a = await freshPage();
    await a.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await a.goto(`${lab.url}videoamp.html`);
    await typeKeys(a, '3\n1,0.6\n');
    await a.click('#share-link');
    await a.waitForFunction(() => document.getElementById('share-address').value !== '');
    const address = await a.inputValue('#share-address');
    assert.match(address, /^http:\/\/127\.0\.0\.1:\d+\/videoamp\.html#keys=videoamp\.z[A-Za-z0-9_-]+$/);
    assert.equal(await a.evaluate(() => navigator.clipboard.readText()), address);
    const shown = await savedFrame(a);

    const b = await freshPage();
    await b.goto(address);
    assert.equal(await replayed(b), 'waiting-line');
    const frame = await savedFrame(b);
    assert.equal(frame.text, shown.text);
    assert.ok(frame.pixels.equals(shown.pixels));
    assert.equal(await b.isVisible('#continue'), false);
    assert.equal(await kept(b, 'videoamp'), null);
    // Typed on: the session is this browser's now, and the address is the page's own again.
    await typeKeys(b, '2,0.635\n');
    assert.deepEqual(JSON.parse(await kept(b, 'videoamp')), { keys: '3\n1,0.6\n2,0.635\n', ended: false });
    assert.equal(new URL(b.url()).hash, '');
    // The address pasted over the page's own changes only its fragment: it opens all the same.
    assert.notEqual(await screenText(b), shown.text);
    await b.evaluate((fragment) => { location.hash = fragment; }, new URL(address).hash);
    await b.waitForFunction((text) => document.getElementById('screen-text').textContent === text, shown.text);
    assert.equal(await replayed(b), 'waiting-line');
    assert.deepEqual([...a.errors, ...b.errors], []);
    await a.context().close();
    await b.context().close();
  });

  test('a session too long for an address is said so, and its keys can be saved instead', async () => {
    // A line of 20000 letters that no compression makes short (the line input keeps 255 of them,
    // but every key is one the program took).
    let seed = 7;
    const letters = Array.from({ length: 20000 }, () => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return String.fromCharCode(97 + (seed >> 16) % 26);
    }).join('');
    const dir = mkdtempSync(join(tmpdir(), 'tvlab-long-'));
    try {
      const file = join(dir, 'videoamp-keys.txt');
      writeFileSync(file, `${letters}\n`, 'latin1');
      const page = await freshPage();
      await page.goto(`${lab.url}videoamp.html`);
      await settled(page);
      await page.setInputFiles('#open-keys', file);
      assert.equal(await replayed(page), 'waiting-line');
      await page.click('#share-link');
      await page.waitForFunction(() => document.getElementById('session-notice').textContent.includes('слишком длинный'));
      assert.match(await notice(page), /Сохранить ввод/);
      assert.equal(await page.isVisible('#share-address'), false);
      assert.equal((await download(page, '#save-keys')).toString('latin1'), `${letters}\n`);
      await page.context().close();
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });

  test('a damaged link, or one that is not a log of this program, gives a notice and a fresh start and leaves the address', async () => {
    const good = fragmentOf('videoamp', '3\n1,0.6\n');
    const cases = [
      { what: 'cut short', fragment: good.slice(0, -6), says: /повреждена/ },
      { what: 'a character changed', fragment: `${good.slice(0, -3)}${good.at(-3) === 'A' ? 'B' : 'A'}${good.slice(-2)}`, says: /повреждена/ },
      { what: 'not base64url', fragment: '#keys=videoamp.z%%%', says: /повреждена/ },
      { what: 'of another program', fragment: fragmentOf('pushpull', '3\n'), says: /программы pushpull.*страница videoamp/ },
      { what: 'a byte that is not a key', fragment: fragmentOf('videoamp', '3\n1\x1b'), says: /байт 4 \(строка 2, позиция 2\) с кодом 1B/ },
      { what: 'longer than any log', fragment: fragmentOf('videoamp', '1'.repeat(1 << 20)), says: /длиннее 65536/ },
    ];
    const native = nativeRun('videoamp', '');
    const page = await freshPage();
    for (const c of cases) {
      await page.goto(`${lab.url}index.html`);
      await page.goto(`${lab.url}videoamp.html${c.fragment}`);
      assert.equal(await replayed(page), 'waiting-line', c.what);
      assert.match(await notice(page), c.says, c.what);
      assert.equal(await screenText(page), native.frames[0].text, c.what);
      assert.equal(await page.isVisible('#session-notice'), true, c.what);
      // A link that does not open is not left in the address bar, to be reloaded or passed on.
      assert.equal(new URL(page.url()).hash, '', c.what);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('on the English page the session\'s notices are English', async () => {
    const page = await freshPage();
    await page.goto(`${lab.url}index.html`);
    await page.goto(`${lab.url}videoamp.html?lang=en#keys=videoamp.z%%%`);
    assert.equal(await replayed(page), 'waiting-line');
    assert.match(await notice(page), /^The link to the session is damaged or cut short/);
    const dir = mkdtempSync(join(tmpdir(), 'tvlab-en-'));
    try {
      const file = join(dir, 'videoamp-keys.txt');
      writeFileSync(file, '3\n\t1\n');
      await page.setInputFiles('#open-keys', file);
      assert.equal(await replayed(page), 'waiting-line');
      assert.equal(await notice(page),
        'The keys were not taken: byte 3 (line 2, column 1) is 0x09, which is not a key. The program has started afresh.');
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    assert.equal(await page.locator('#step-back').textContent(), 'Step back');
    await page.context().close();
  });

  for (const refusal of [
    { what: 'storage that cannot be reached (a private window)', script: () => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });
    } },
    { what: 'storage that is full', script: () => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    } },
  ]) {
    test(`${refusal.what} leaves the page working, with a notice that the session is not kept`, async () => {
      const page = await freshPage();
      await page.context().addInitScript(refusal.script);
      await page.goto(`${lab.url}videoamp.html`);
      await typeKeys(page, '3\n1,0.6\n');
      assert.match(await notice(page), /сеанс не сохранится/);
      await expectScreenOf(page, nativeRun('videoamp', '3\n1,0.6\n'));
      await page.click('#step-back');
      assert.equal(await replayed(page), 'waiting-line');
      await expectScreenOf(page, nativeRun('videoamp', '3\n'));
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test('saved keys are the native key file and open again in a fresh context', async () => {
    const typed = '3\n1,0.6\n2,0.635\n4,0.67\n';
    const page = await freshPage();
    await page.goto(`${lab.url}videoamp.html`);
    await typeKeys(page, typed);
    const saved = await download(page, '#save-keys');
    assert.equal(saved.toString('latin1'), typed);
    const dir = mkdtempSync(join(tmpdir(), 'tvlab-keys-'));
    try {
      const file = join(dir, 'videoamp-keys.txt');
      writeFileSync(file, saved);
      // The native program replays the same file to the same transcript.
      const native = nativeRun('videoamp', typed);
      const replay = spawnSync(resolve(root, process.env.TVLAB_NATIVE_BIN || 'build/bin', 'videoamp'), ['--keys', file], {
        input: '', env: { ...process.env, TVLAB_DISPLAY: 'stream' },
      });
      assert.ok(replay.stdout.equals(native.transcript));

      const other = await freshPage();
      await other.goto(`${lab.url}videoamp.html`);
      await settled(other);
      await other.setInputFiles('#open-keys', file);
      assert.equal(await replayed(other), 'waiting-line');
      await expectScreenOf(other, native);
      assert.ok((await download(other, '#save-text')).equals(native.transcript));
      // A file that is not a key log: refused, with the place of its first bad byte.
      writeFileSync(file, '3\n\t1,0.6\n');
      await other.setInputFiles('#open-keys', file);
      assert.equal(await replayed(other), 'waiting-line');
      assert.match(await notice(other), /байт 3 \(строка 2, позиция 1\) с кодом 09/);
      assert.equal(await screenText(other), native.frames[0].text);
      await other.context().close();
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
    await page.context().close();
  });
});
