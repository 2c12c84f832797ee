// The assignment on the page: a file of the site named by ?assignment=, or one opened with
// "Открыть задание", read by the program and shown in the panel #assignment with the goals' state
// as the session reaches them. The fixture's goals on secamdecoder's example session: its
// transcript (docs/gallery/secamdecoder/transcript.txt) shows the residual modulation 0.022, then
// 0.208, and the inclusion coefficient 0.333, so the session meets the first goal (M <= 0.03,
// weight 2) and the third (Kvkl reached) and misses the second (the second M at least 0.5): 3 of
// 4, a score of 75, which passes the file's mark of 70; after the first M alone, 2 of 4, 50. A
// wrong file is refused with its line and column and leaves the assignment as it was; the report
// saved from the page holds the assignment, which the native --check confirms; an address
// that names a file of another site fetches nothing. Each example assignment of the tree, typed
// with the session that meets it, scores 100. The panel lies beside the picture where the window
// is wider than high and under it where it is higher, never over the picture, the keypad or the
// hint line, at every wait of a session.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { describe, test } from 'node:test';
import { boxesOf, browserAndSite, root, sessionKeys, settled } from './support.mjs';
import { programs } from '../programs.mjs';

const lab = browserAndSite();
const fixturePath = join(root, 'web/tests/fixtures/secamdecoder-assignment.toml');
const fixture = readFileSync(fixturePath);
const nativeBin = resolve(root, process.env.TVLAB_NATIVE_BIN || 'build/bin');

// A page of `program` whose address names `name`, which the site serves as `body` (the fixture
// served from a folder of the site that the built site does not have).
async function openWith(context, program, name, body = fixture) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.requested = [];
  page.on('request', (r) => page.requested.push(r.url()));
  if (body) await page.route(`${lab.url}tests/${name}`, (route) => route.fulfill({ body, contentType: 'text/plain' }));
  await page.goto(`${lab.url}${program}.html?assignment=${encodeURIComponent(`tests/${name}`)}`);
  return page;
}

// The panel as it stands: its score, pass and given data, and each goal's state.
function panel(page) {
  return page.evaluate(() => {
    const aside = document.getElementById('assignment');
    if (aside.hidden) return null;
    return {
      title: aside.querySelector('h2').textContent,
      score: aside.dataset.score, passed: aside.dataset.passed, given: aside.dataset.given,
      goals: [...aside.querySelectorAll('li[data-goal]')].map((li) => ({
        met: li.dataset.met, key: li.dataset.key ?? null, state: li.querySelector('.state').textContent,
      })),
      text: aside.textContent,
    };
  });
}

async function type(page, keys) {
  for (const key of keys) {
    await settled(page);
    await page.keyboard.press(key === '\n' ? 'Enter' : key === '\b' ? 'Backspace' : key);
  }
  return settled(page);
}

describe('the assignment in the page', { concurrency: 3 }, () => {
  test('?assignment= names a file of the site: the panel shows it, and the goals\' state as the session reaches them', { timeout: 180000 }, async () => {
    const context = await lab.browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
    const page = await openWith(context, 'secamdecoder', 'assignment.toml');
    await settled(page);
    const first = await panel(page);
    assert.equal(first.title, 'Корректор ВЧ предыскажений');
    assert.match(first.text, /Вариант 1/);
    assert.match(first.text, /Измерьте остаточную модуляцию/);
    assert.match(first.text, /Q = 15\.5/);
    assert.deepEqual([first.score, first.passed, first.given], ['0', 'false', 'missing']);
    assert.deepEqual(first.goals.map((g) => [g.met, g.key]), [['false', null], ['false', null], ['false', null]]);
    assert.match(first.goals[0].state, /ещё не получено/);

    // Up to the first residual modulation on the screen: the first goal met, the others not yet.
    const keys = sessionKeys('secamdecoder');
    let at = 0;
    while (!(await page.locator('#screen-text').textContent()).includes('остаточной модуляции= 0.022')) {
      assert.ok(at < keys.length, 'the session shows the first residual modulation');
      await type(page, keys[at++]);
    }
    const midway = await panel(page);
    assert.deepEqual([midway.score, midway.passed, midway.given], ['50', 'false', 'given']);
    assert.deepEqual(midway.goals.map((g) => [g.met, g.key]), [['true', 'M'], ['false', null], ['false', null]]);
    assert.match(midway.goals[0].state, /выполнено: M = 0\.022/);

    assert.equal(await type(page, keys.slice(at)), 'ended');
    const end = await panel(page);
    assert.deepEqual([end.score, end.passed, end.given], ['75', 'true', 'given']);
    assert.deepEqual(end.goals.map((g) => [g.met, g.key]), [['true', 'M'], ['false', 'M#2'], ['true', 'Kvkl']]);
    assert.match(end.goals[1].state, /не выполнено: M#2 = 0\.208/);
    assert.match(end.text, /75 из 100, зачёт от 70: зачтено/);

    // The report saved from the page is made on the assignment: its section says what the panel
    // says, and the form takes the assignment's variant.
    await page.click('#save-report');
    await page.waitForSelector('#report-form[open]');
    assert.equal(await page.inputValue('#report-variant'), '1');
    const [file] = await Promise.all([page.waitForEvent('download', { timeout: 60000 }), page.click('#report-form-save')]);
    const saved = await file.path();
    const report = await context.newPage();
    await report.setContent(readFileSync(saved, 'utf8'));
    assert.deepEqual(await report.evaluate(() => {
      const section = document.querySelector('section#assignment');
      return section && {
        score: section.dataset.score, passed: section.dataset.passed, given: section.dataset.given,
        goals: [...section.querySelectorAll('tr[data-goal]')].map((tr) => [tr.dataset.met, tr.dataset.key ?? null]),
      };
    }), { score: '75', passed: 'true', given: 'given', goals: [['true', 'M'], ['false', 'M#2'], ['true', 'Kvkl']] });
    await report.close();
    // The native check confirms it, on the assignment the report keeps and on the file.
    for (const args of [[], ['--assignment', fixturePath]]) {
      const check = spawnSync(join(nativeBin, 'secamdecoder'), ['--check', ...args, saved], { encoding: 'utf8', env: { ...process.env, TVLAB_LANG: 'ru' } });
      assert.equal(check.status, 0, check.stdout + check.stderr);
      assert.match(check.stdout, /: подтверждён, .*задание «Корректор ВЧ предыскажений», вариант 1: 75 из 100, зачтено/, args.join(' '));
    }

    // In English, the same session and assignment in the page's other language.
    await page.click('#language button[data-lang="en"]');
    await page.waitForFunction(() => document.getElementById('assignment-title').textContent === 'The HF de-emphasis corrector');
    assert.equal(await settled(page), 'ended');
    const english = await panel(page);
    assert.deepEqual([english.score, english.passed], ['75', 'true']);
    assert.match(english.text, /Measure the residual modulation/);
    assert.match(english.goals[1].state, /not met: M#2 = 0\.208/);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a wrong file is refused with its line and column, and the assignment there was stays', { timeout: 120000 }, async () => {
    const context = await lab.browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
    const good = fixture.toString('utf8');
    // Each fault, with the line it stands on.
    const wrong = [
      ['not TOML', good.replace('variant = "1"', 'variant = "1'), good.split('\n').findIndex((l) => l.startsWith('variant')) + 1],
      ['a result the program does not report', good.replace('result = "M#2"', 'result = "Kn"'), good.split('\n').findIndex((l) => l.includes('"M#2"')) + 1],
      ['another program\'s', good.replace('program = "secamdecoder"', 'program = "videoamp"'), good.split('\n').findIndex((l) => l.startsWith('program')) + 1],
    ];
    // Named by the address: the page says why, and the program runs without an assignment.
    for (const [what, text, line] of wrong) {
      const page = await openWith(context, 'secamdecoder', 'wrong.toml', Buffer.from(text));
      await settled(page);
      await page.waitForSelector('#assignment-notice:not([hidden])');
      const notice = await page.locator('#assignment-notice').textContent();
      assert.match(notice, new RegExp(`^Задание не принято: tests/wrong\\.toml:${line}:\\d+: \\S`), what);
      assert.equal(await panel(page), null, `${what}: no panel`);
      await page.close();
    }
    // Opened while an assignment is shown: refused, said, and the shown one stays.
    const page = await openWith(context, 'secamdecoder', 'assignment.toml');
    await type(page, sessionKeys('secamdecoder').slice(0, 12));
    const before = await panel(page);
    const screen = await page.locator('#screen-text').textContent();
    for (const [what, text, line] of wrong) {
      await page.setInputFiles('#open-assignment', { name: 'wrong.toml', mimeType: 'text/plain', buffer: Buffer.from(text) });
      await page.waitForFunction((l) => document.getElementById('assignment-notice').textContent.includes(`wrong.toml:${l}:`), line);
      assert.deepEqual(await panel(page), before, `${what}: the assignment shown stays`);
    }
    assert.equal(await page.locator('#screen-text').textContent(), screen, 'the session goes on untouched');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a file opened during a session becomes its assignment, evaluated on what the session reached', { timeout: 120000 }, async () => {
    const context = await lab.browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
    const page = await context.newPage();
    await page.goto(`${lab.url}secamdecoder.html`);
    const keys = sessionKeys('secamdecoder');
    // Up to the second residual modulation on the screen.
    for (let at = 0; !(await page.locator('#screen-text').textContent()).includes('остаточной модуляции= 0.208'); ++at) {
      assert.ok(at < keys.length, 'the session shows the second residual modulation');
      await type(page, keys[at]);
    }
    assert.equal(await panel(page), null);
    const screen = await page.locator('#screen-text').textContent();
    await page.setInputFiles('#open-assignment', { name: 'variant1.toml', mimeType: 'text/plain', buffer: fixture });
    await page.waitForSelector('#assignment:not([hidden])');
    const shown = await panel(page);
    assert.deepEqual([shown.score, shown.passed, shown.given], ['50', 'false', 'given']);
    assert.deepEqual(shown.goals.map((g) => [g.met, g.key]), [['true', 'M'], ['false', 'M#2'], ['false', null]]);
    assert.equal(await page.locator('#screen-text').textContent(), screen, 'the session goes on where it was');
    // A start again keeps it: the program reads it anew.
    await page.click('#restart');
    await settled(page);
    await page.waitForFunction(() => document.getElementById('assignment').dataset.given === 'missing');
    assert.equal((await panel(page)).score, '0');
    await context.close();
  });

  test('an address naming a file of another site fetches nothing', async () => {
    const context = await lab.browser.newContext();
    // (A folder above the site's is refused too: web/tests/unit/site-file.test.mjs; here the site is
    // served at the server's root, which has none.)
    for (const name of ['https://elsewhere.example.org/a.toml', '//elsewhere.example.org/a.toml', 'data:text/plain,a.toml']) {
      const page = await context.newPage();
      const requested = [];
      page.on('request', (r) => requested.push(r.url()));
      await page.goto(`${lab.url}secamdecoder.html?assignment=${encodeURIComponent(name)}`);
      await settled(page);
      assert.match(await page.locator('#assignment-notice').textContent(), /только файл своего сайта/, name);
      assert.deepEqual(requested.filter((u) => !u.includes('?assignment=') && u.endsWith('a.toml')), [], `${name}: not fetched`);
      assert.equal(await panel(page), null);
      await page.close();
    }
    await context.close();
  });

  for (const program of programs.filter((p) => existsSync(join(root, p, 'example-assignment.toml')))) {
    test(`${program}: the example assignment of the site, typed with its session, scores 100`, { timeout: 240000 }, async () => {
      const context = await lab.browser.newContext({ viewport: { width: 1280, height: 800 }, serviceWorkers: 'block' });
      const page = await context.newPage();
      await page.goto(`${lab.url}${program}.html?assignment=gallery/${program}/example-assignment.toml`);
      assert.equal(await type(page, readFileSync(join(root, program, 'example-assignment-session.txt'), 'latin1').replace(/\r\n/g, '\n')), 'ended');
      const end = await panel(page);
      assert.deepEqual([end.score, end.passed, end.given], ['100', 'true', 'given']);
      assert.ok(end.goals.every((g) => g.met === 'true'), JSON.stringify(end.goals));
      await context.close();
    });
  }
});

// ---- the layout --------------------------------------------------------------------------------
const touch = { isMobile: true, hasTouch: true };
const sizes = {
  'a computer\'s window': { viewport: { width: 1280, height: 800 } },
  'a course system\'s frame of 1000x600': { viewport: { width: 1000, height: 600 } },
  'a window higher than wide': { viewport: { width: 700, height: 900 } },
  'a tablet in landscape': { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, ...touch },
  'a phone in portrait': { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, ...touch },
  'a phone in landscape': { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, ...touch },
};

async function boxes(page) {
  const { assignment: panel, ...others } = await boxesOf(page, ['screen', 'keypad', 'bar', 'assignment']);
  return {
    ...others, panel,
    ...await page.evaluate(() => ({ header: document.querySelector('header').getBoundingClientRect().bottom, window: { width: innerWidth, height: innerHeight } })),
  };
}
const overlap = (a, b) => Boolean(a && b && a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5);

describe('the assignment\'s panel is never over the picture', { concurrency: 3 }, () => {
  for (const [where, options] of Object.entries(sizes)) {
    test(where, { timeout: 240000 }, async () => {
      const context = await lab.browser.newContext({ ...options, serviceWorkers: 'block' });
      const page = await openWith(context, 'secamdecoder', 'assignment.toml');
      const keys = sessionKeys('secamdecoder');
      const wide = options.viewport.width > options.viewport.height;
      let waits = 0;
      for (let at = 0; ; ++at) {
        const state = await settled(page);
        const now = await boxes(page);
        const at_ = `wait ${++waits} (${state})`;
        assert.ok(now.panel && now.screen, `${at_}: the panel and the picture are shown`);
        for (const other of ['screen', 'keypad', 'bar']) {
          assert.ok(!overlap(now.panel, now[other]), `${at_}: the panel ${JSON.stringify(now.panel)} over the ${other} ${JSON.stringify(now[other])}`);
        }
        assert.ok(!overlap(now.keypad, now.screen), `${at_}: the keypad over the picture`);
        for (const b of [now.screen, now.panel, now.keypad].filter(Boolean)) {
          assert.ok(b.left >= -0.5 && b.top >= now.header - 0.5 && b.right <= now.window.width + 0.5 && b.bottom <= now.window.height + 0.5,
            `${at_}: ${JSON.stringify(b)} under the header, inside the window ${JSON.stringify(now.window)}`);
        }
        if (wide) assert.ok(now.panel.left >= now.screen.right - 0.5, `${at_}: the panel beside the picture`);
        else assert.ok(now.panel.top >= now.screen.bottom - 0.5, `${at_}: the panel under the picture`);
        // The picture keeps the most of the window: the panel beside it takes at most a third of
        // its width; under it, the picture has the whole width.
        const width = now.screen.right - now.screen.left;
        if (wide) assert.ok(now.panel.right - now.panel.left <= now.window.width / 3, `${at_}: the panel ${JSON.stringify(now.panel)} narrow`);
        else {
          // Under it: the whole picture across the window's width, 4:3.
          const height = now.screen.bottom - now.screen.top;
          assert.ok(width >= now.window.width - 8 && height >= (width * 3) / 4 - 2, `${at_}: the picture ${width}x${height} px`);
        }
        if (state === 'ended') break;
        // A part of the session at each size is enough to see its screens come and go.
        if (at >= 40) break;
        await page.keyboard.press(keys[at] === '\n' ? 'Enter' : keys[at]);
      }
      assert.ok(waits > 20);
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }
});
