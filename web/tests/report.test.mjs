// The report of a session ("Сохранить отчёт"): each example session typed into its page, the report
// saved midway (while the program waits) and at the end, who made it asked in the report's form;
// the native program's report of the same session (--report FILE, --student ...). Both are read in
// Chromium opened from disk: their frames decode to the gallery's pixels with its text rows, their
// session text is the kept transcript, their key log is the session; both are the same document
// but for the PNG files' bytes and the times; the page's report and the native English one print
// on A4 as paper wants them (measured page by page in Chromium's PDF); and a report is checked
// ("Проверить отчёт") on the page as the native --check checks it, untouched and changed.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { describe, test } from 'node:test';
import { programs } from '../programs.mjs';
import pngjs from 'pngjs';
import { browserAndSite, decodePng, root, sessionKeys, settled } from './support.mjs';

const lab = browserAndSite();
const nativeBin = resolve(root, process.env.TVLAB_NATIVE_BIN || 'build/bin');

function gallery(program) {
  const folder = join(root, 'docs', 'gallery', program);
  const frames = readdirSync(folder).filter((n) => /^\d\d\.png$/.test(n)).sort().map((n) => ({
    pixels: decodePng(readFileSync(join(folder, n))).pixels,
    rows: readFileSync(join(folder, n.replace('.png', '.txt')), 'utf8'),
  }));
  return { frames, transcript: readFileSync(join(folder, 'transcript.txt'), 'utf8') };
}

// Who made the example sessions, as the native command line and the page's form take it.
const HEAD = { student: 'Иванова <b>А.</b> & "С."', group: 'ТВ-31', variant: '7' };

function nativeReport(program, keys, language = 'ru') {
  const dir = mkdtempSync(join(tmpdir(), `tvlab-report-${program}-`));
  try {
    const run = spawnSync(join(nativeBin, program), ['--report', join(dir, 'report.html'), '--student', HEAD.student,
      '--group', HEAD.group, '--variant', HEAD.variant], {
      input: Buffer.from(keys, 'latin1'), env: { ...process.env, TVLAB_DISPLAY: 'stream', TVLAB_LANG: language }, maxBuffer: 64 << 20,
    });
    assert.equal(run.status, 0, String(run.stderr));
    return readFileSync(join(dir, 'report.html'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The native --check of report files: its status and lines.
function nativeCheck(program, files, language = 'ru') {
  const run = spawnSync(join(nativeBin, program), ['--check', ...files], {
    encoding: 'utf8', env: { ...process.env, TVLAB_LANG: language },
  });
  return { status: run.status, lines: run.stdout.split('\n').filter(Boolean) };
}

// What a strict HTML parser (html5lib, Debian's Python) says of a document: nothing when it reads it
// whole without a fault.
function strictParseErrors(html) {
  const run = spawnSync('/usr/bin/python3', ['-c',
    'import sys, html5lib; html5lib.HTMLParser(strict=True).parse(sys.stdin.buffer.read())'], { input: html, encoding: 'utf8' });
  return run.status === 0 ? '' : run.stderr;
}

// "Сохранить отчёт": the form asks who made the session (filled with `head` where given), then
// the report is downloaded.
async function saveReport(page, head = HEAD) {
  await page.click('#save-report');
  await page.waitForSelector('#report-form[open]');
  for (const name of ['student', 'group', 'variant']) if (name in head) await page.fill(`#report-${name}`, head[name]);
  const [file] = await Promise.all([page.waitForEvent('download', { timeout: 60000 }), page.click('#report-form-save')]);
  return readFileSync(await file.path());
}

// Types the keys from `from` to `to`, each when the program waits for input.
async function type(page, keys, from, to) {
  for (let at = from; at < to; ++at) {
    await settled(page);
    await page.keyboard.press(keys[at] === '\n' ? 'Enter' : keys[at]);
  }
  return settled(page);
}

// The report as a reader's browser shows it, opened from disk: its parts, and the frames' pictures
// decoded.
async function readReport(html, name) {
  const dir = mkdtempSync(join(tmpdir(), 'tvlab-report-'));
  const file = join(dir, name);
  writeFileSync(file, html);
  const page = await lab.browser.newPage({ viewport: { width: 1280, height: 900 } });
  try {
    await page.goto(pathToFileURL(file).href);
    const read = await page.evaluate(async () => {
      const frames = [...document.querySelectorAll('main > section.frame')].map((section) => {
        const img = section.querySelector('img.screen');
        const box = img.getBoundingClientRect();
        return {
          id: section.id,
          heading: section.querySelector('h2').textContent,
          src: img.src,
          loaded: img.complete && img.naturalWidth === 640 && img.naturalHeight === 350,
          shape: box.width / box.height,
          rendering: getComputedStyle(img).imageRendering,
          rows: section.querySelector('pre.rows').textContent,
          answers: [...section.querySelectorAll('.answer')].map((p) => p.textContent),
        };
      });
      const keysLink = document.querySelector('#keys a[download]');
      const keys = new Uint8Array(await (await fetch(keysLink.href)).arrayBuffer());
      return {
        title: document.title,
        lang: document.documentElement.lang,
        facts: Object.fromEntries([...document.querySelectorAll('dd[data-fact]')].map((dd) => [dd.dataset.fact, dd.textContent])),
        contents: [...document.querySelectorAll('#contents ol a')].map((a) => a.getAttribute('href')),
        frames,
        transcript: document.querySelector('pre.transcript').textContent,
        keys: Array.from(keys),
        keysName: keysLink.getAttribute('download'),
      };
    });
    for (const f of read.frames) f.pixels = decodePng(Buffer.from(f.src.slice(f.src.indexOf(',') + 1), 'base64')).pixels;
    return { ...read, file, dir, page };
  } catch (error) {
    await page.close();
    throw error;
  }
}

async function closeReport(report) {
  await report.page.close();
  rmSync(report.dir, { recursive: true, force: true });
}

// The frames as the gallery keeps them: each picture the first time the session shows it.
function firstShown(frames) {
  const out = [];
  for (const f of frames) if (!out.some((o) => o.pixels.equals(f.pixels))) out.push(f);
  return out;
}

function checkAgainstTheGallery(report, program, keys) {
  const kept = gallery(program);
  for (const f of report.frames) {
    assert.ok(f.loaded, `${f.id} is a 640x350 picture`);
    assert.ok(Math.abs(f.shape - 4 / 3) < 0.01, `${f.id} at 4:3, not ${f.shape}`);
    assert.equal(f.rendering, 'pixelated');
  }
  report.frames.slice(1).forEach((f, i) => {
    const before = report.frames[i];
    assert.ok(!(f.pixels.equals(before.pixels) && f.rows === before.rows), `${f.id} repeats the frame before it`);
  });
  const firsts = firstShown(report.frames);
  assert.equal(firsts.length, kept.frames.length, 'the gallery\'s frames');
  firsts.forEach((f, i) => {
    assert.ok(f.pixels.equals(kept.frames[i].pixels), `pixels of gallery frame ${i + 1}`);
    assert.equal(f.rows, kept.frames[i].rows, `rows of gallery frame ${i + 1}`);
  });
  assert.deepEqual(report.contents, report.frames.map((f) => `#${f.id}`));
  assert.equal(report.transcript, kept.transcript);
  assert.deepEqual(Buffer.from(report.keys).toString('latin1'), keys);
  assert.equal(report.keysName, `${program}-keys.txt`);
}

// The same document, but for the bytes of the PNG files and the times.
function masked(html) {
  return html.toString('utf8').replace(/data:image\/png;base64,[^"]*/g, 'PNG')
    .replace(/<time datetime="[^"]*">[^<]*<\/time>/g, 'TIME');
}

function run(command, args) {
  const done = spawnSync(command, args, { encoding: 'utf8', maxBuffer: 64 << 20 });
  assert.equal(done.status, 0, `${command}: ${done.stderr}`);
  return done.stdout;
}

// The printed report: its pages, their size, the pictures on each, the text of each, the height of
// its smallest word (a word of 8 pt is 9.3 pt high), and how much of each page is near black.
async function printed(report, { screenColours = false } = {}) {
  const pdf = join(report.dir, screenColours ? 'screen.pdf' : 'report.pdf');
  if (screenColours) await report.page.check('#screen-colours');
  await report.page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  if (screenColours) await report.page.uncheck('#screen-colours');
  const info = run('pdfinfo', [pdf]);
  const pages = Number(info.match(/^Pages:\s+(\d+)/m)[1]);
  const size = info.match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m).slice(1).map(Number);
  const pictures = Array(pages + 1).fill(0);
  for (const line of run('pdfimages', ['-list', pdf]).split('\n').slice(2)) {
    const page = Number(line.trim().split(/\s+/)[0]);
    if (page) pictures[page] += 1;
  }
  const texts = [''];
  for (let p = 1; p <= pages; ++p) texts.push(run('pdftotext', ['-f', String(p), '-l', String(p), '-layout', pdf, '-']));
  const smallest = Array(pages + 1).fill(Infinity);
  run('pdftotext', ['-bbox', pdf, '-']).split('<page ').slice(1).forEach((page, p) => {
    for (const word of page.matchAll(/yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)"/g))
      smallest[p + 1] = Math.min(smallest[p + 1], Number(word[2]) - Number(word[1]));
  });
  // Each page in grey at 40 dpi: the share of pixels darker than a quarter of white.
  const prefix = join(report.dir, screenColours ? 'screen-page' : 'page');
  run('pdftoppm', ['-gray', '-r', '40', pdf, prefix]);
  const dark = [0];
  for (const name of readdirSync(report.dir).filter((n) => n.startsWith(`${prefix.split('/').pop()}-`)).sort()) {
    const pgm = readFileSync(join(report.dir, name));
    const [, width, height] = pgm.toString('latin1', 0, 20).match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
    const pixels = pgm.subarray(pgm.length - width * height);
    dark.push(pixels.reduce((n, v) => n + (v < 64 ? 1 : 0), 0) / pixels.length);
  }
  return { pages, size, pictures, texts, smallest, dark };
}

const squeezed = (text) => text.replace(/\s+/g, '');

const PRINTED_WORDS = {
  ru: { report: 'Отчёт о сеансе', results: 'Результаты', contents: 'Содержание', frame: 'Кадр', transcript: 'Протокол сеанса', keys: 'Ввод сеанса' },
  en: { report: 'Session report', results: 'Results', contents: 'Contents', frame: 'Frame', transcript: 'Session text', keys: 'Session keys' },
};

// On paper: A4; the head, the results and the figures first, on one or two pages without a frame's
// picture; the contents from a page of its own; then two frames a page, each its picture (one) with
// its heading and its rows; the session text and the keys; every text at least 8 pt; no page more
// than 5 % near black.
function checkPrinted(print, report, language) {
  const words = PRINTED_WORDS[language];
  const n = report.frames.length;
  const framePages = Math.ceil(n / 2);
  assert.ok(Math.abs(print.size[0] - 595.3) < 1 && Math.abs(print.size[1] - 841.9) < 1, `A4, not ${print.size}`);
  const contents = print.texts.findIndex((t) => t.trimStart().startsWith(words.contents));
  assert.ok(contents === 2 || contents === 3, `the summary takes pages 1 to ${contents - 1}`);
  assert.match(print.texts[1], new RegExp(words.report));
  assert.match(print.texts[1], new RegExp(words.results));
  assert.ok(squeezed(print.texts[1]).includes(squeezed(HEAD.student)), 'the student named at the head');
  for (let p = 1; p < contents; ++p) assert.equal(print.pictures[p], 0, `no frame on summary page ${p}`);
  const first = contents + print.texts.slice(contents).findIndex((t) => new RegExp(`^\\s*${words.frame} 1\\.`).test(t));
  assert.ok(first > contents, 'the frames after the contents');
  for (let k = 0; k < framePages; ++k) {
    const page = first + k;
    const on = [2 * k, 2 * k + 1].filter((i) => i < n);
    assert.equal(print.pictures[page], on.length, `pictures on page ${page}`);
    const headings = [...print.texts[page].matchAll(new RegExp(`${words.frame} (\\d+)\\.`, 'g'))].map((m) => Number(m[1]) - 1);
    assert.deepEqual(headings, on, `frames on page ${page}`);
    for (const i of on) {
      const rows = report.frames[i].rows.split('\n').filter((r) => r.trim());
      for (const row of [rows[0], rows[rows.length - 1]].filter(Boolean))
        assert.ok(squeezed(print.texts[page]).includes(squeezed(row)), `frame ${i + 1}'s row "${row}" on page ${page}`);
    }
  }
  const tail = print.texts.slice(first + framePages);
  assert.match(tail[0], new RegExp(words.transcript));
  assert.match(tail[tail.length - 1], new RegExp(words.keys));
  assert.equal(print.pictures.slice(first + framePages).reduce((a, b) => a + b, 0), 0);
  for (let p = 1; p <= print.pages; ++p) {
    assert.ok(print.smallest[p] >= 9.25, `page ${p}: a word ${print.smallest[p].toFixed(2)} pt high, under 8 pt`);
    assert.ok(print.dark[p] < 0.05, `page ${p}: ${(100 * print.dark[p]).toFixed(1)} % near black`);
  }
}

describe('the report of the session', { concurrency: true }, () => {
  for (const program of programs) {
    test(program, { timeout: 300000 }, async () => {
      const keys = sessionKeys(program);
      const native = nativeReport(program, keys);
      const page = await lab.browser.newPage({ acceptDownloads: true, viewport: { width: 960, height: 760 } });
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      await page.goto(`${lab.url}${program}.html`);
      // Midway, while the program waits: the session so far.
      const half = keys.indexOf('\n', Math.floor(keys.length / 2)) + 1;
      assert.match(await type(page, keys, 0, half), /^waiting-/);
      const midway = await saveReport(page);
      assert.equal(await type(page, keys, half, keys.length), 'ended');
      const whole = await saveReport(page);
      assert.deepEqual(errors, []);
      await page.close();

      for (const html of [whole, native]) assert.ok(html.length < 2e6, `${html.length} bytes`);
      // Whatever the form took is text: a name full of markup and quotes, read back as it was typed.
      assert.equal(strictParseErrors(whole), '');
      assert.equal(masked(whole), masked(native), 'the page\'s report is the native one');
      // Saved from the page, midway and at the end, the native check confirms it.
      const saved = mkdtempSync(join(tmpdir(), 'tvlab-saved-'));
      writeFileSync(join(saved, 'whole.html'), whole);
      writeFileSync(join(saved, 'midway.html'), midway);
      const checked = nativeCheck(program, [join(saved, 'whole.html'), join(saved, 'midway.html')]);
      rmSync(saved, { recursive: true, force: true });
      assert.equal(checked.status, 0, checked.lines.join('\n'));

      const report = await readReport(whole, `${program}-report.html`);
      try {
        checkAgainstTheGallery(report, program, keys);
        const nativeRead = await readReport(native, 'native.html');
        nativeRead.frames.forEach((f, i) => assert.ok(f.pixels.equals(report.frames[i].pixels), `native frame ${i + 1}`));
        await closeReport(nativeRead);
        // Midway: the frames and text up to then, the latest frame still without its answer.
        const part = await readReport(midway, 'midway.html');
        assert.ok(part.frames.length > 1 && part.frames.length < report.frames.length);
        part.frames.forEach((f, i) => {
          assert.ok(f.pixels.equals(report.frames[i].pixels), `midway frame ${i + 1}`);
          assert.equal(f.rows, report.frames[i].rows);
        });
        assert.deepEqual(part.frames.slice(0, -1).map((f) => f.answers), report.frames.slice(0, part.frames.length - 1).map((f) => f.answers));
        assert.ok(report.transcript.startsWith(part.transcript));
        assert.deepEqual(Buffer.from(part.keys).toString('latin1'), keys.slice(0, half));
        await closeReport(part);

        assert.deepEqual({ student: report.facts.student, group: report.facts.group, variant: report.facts.variant }, HEAD);
        checkPrinted(await printed(report), report, 'ru');
        if (program === 'videoamp') {
          // With "Печатать с экранными цветами" ticked, the frames print as the screen shows them.
          const screen = await printed(report, { screenColours: true });
          assert.deepEqual(screen.pictures, (await printed(report)).pictures);
          assert.ok(Math.max(...screen.dark) > 0.05, 'the screen\'s black printed');
        }
      } finally {
        await closeReport(report);
      }
      // The English edition's report, made natively, prints the same way.
      const english = await readReport(nativeReport(program, keys, 'en'), `${program}-en.html`);
      try {
        checkPrinted(await printed(english), english, 'en');
      } finally {
        await closeReport(english);
      }
    });
  }

  test('a page in English saves the report in English, the program named by its English title', async () => {
    const page = await lab.browser.newPage({ acceptDownloads: true });
    await page.goto(`${lab.url}videoamp.html?lang=en`);
    assert.equal(await settled(page), 'waiting-line');
    const report = await readReport(await saveReport(page), 'english.html');
    assert.equal(report.lang, 'en');
    assert.equal(report.title, 'Session report: Video Amplifier Stage (videoamp)');
    assert.equal(report.frames.length, 1);
    assert.match(report.frames[0].heading, /^Frame 1\. /);
    await closeReport(report);
    await page.close();
  });

  test('while the program runs its pauses, the report has what the session showed so far', async () => {
    const page = await lab.browser.newPage({ acceptDownloads: true });
    await page.goto(`${lab.url}secamcoder.html`);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running', 'in the title\'s pauses');
    const report = await readReport(await saveReport(page), 'running.html');
    assert.equal(report.frames.length, 0);
    assert.match(report.title, /Кодер СЕКАМ \(secamcoder\)/);
    assert.ok(gallery('secamcoder').transcript.startsWith(report.transcript));
    await closeReport(report);
    await page.close();
  });

  test('"Проверить отчёт" checks a report on the page as the native --check does, untouched and changed', { timeout: 300000 }, async () => {
    const dir = mkdtempSync(join(tmpdir(), 'tvlab-check-'));
    const va = nativeReport('videoamp', sessionKeys('videoamp')).toString('latin1');
    const sc = nativeReport('secamcoder', sessionKeys('secamcoder')).toString('latin1');
    const after = (html, marker, from, to) => {
      const at = html.indexOf(from, html.indexOf(marker));
      return html.slice(0, at) + to + html.slice(at + from.length);
    };
    const section = (html, n) => {
      const start = html.indexOf(`<section class="frame" id="frame-${n}"`);
      return [start, html.indexOf('</section>\n', start) + '</section>\n'.length];
    };
    // One pixel of frame 5's picture another colour, the file written by another encoder.
    const pixel = (() => {
      const at = va.indexOf('base64,', va.indexOf('<img class="screen"', section(va, 5)[0])) + 7;
      const end = va.indexOf('"', at);
      const png = pngjs.PNG.sync.read(Buffer.from(va.slice(at, end), 'base64'));
      const i = 4 * (200 * 640 + 300);
      png.data[i] = png.data[i] === 255 ? 0 : 255;
      return va.slice(0, at) + pngjs.PNG.sync.write(png).toString('base64') + va.slice(end);
    })();
    const keys = (() => {
      const link = 'href="data:text/plain;charset=cp866;base64,';
      const at = va.indexOf(link) + link.length;
      const end = va.indexOf('"', at);
      const edited = Buffer.from(va.slice(at, end), 'base64').toString('latin1').replace('1,0.6', '1,0.7');
      return va.slice(0, at) + Buffer.from(edited, 'latin1').toString('base64') + va.slice(end);
    })();
    const cases = [
      ['untouched.html', va, 'confirmed'],
      ['row.html', after(va, 'id="frame-11"', 'Kn= .2975014', 'Kn= .2975015'), 'differs'],
      ['results.html', after(va, '<tr data-result="Kn"', '.2975014', '.2975015'), 'differs'],
      ['text.html', after(va, '<pre class="transcript">', 'Kn= .2975014', 'Kn= .2975015'), 'differs'],
      ['pixel.html', pixel, 'differs'],
      ['keys.html', keys, 'differs'],
      ['removed.html', va.slice(0, section(va, 17)[0]) + va.slice(section(va, 17)[1]), 'differs'],
      ['other.html', sc, 'refused'],
    ];
    const page = await lab.browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(`${lab.url}videoamp.html`);
    assert.equal(await settled(page), 'waiting-line');
    try {
      for (const [name, html, verdict] of cases) {
        const file = join(dir, name);
        writeFileSync(file, Buffer.from(html, 'latin1'));
        await page.setInputFiles('#check-report', file);
        await page.waitForFunction(() => document.body.dataset.reportCheck, null, { timeout: 120000 });
        const shown = await page.evaluate(() => ({ verdict: document.body.dataset.reportCheck, line: document.querySelector('#report-check').textContent }));
        const native = nativeCheck('videoamp', [file]);
        assert.equal(native.status, { confirmed: 0, differs: 1, refused: 2 }[verdict], `${name}: ${native.lines}`);
        assert.deepEqual(shown, { verdict, line: native.lines[0].replace(file, name) }, name);
        // The check leaves the session alone.
        assert.equal(await page.evaluate(() => document.body.dataset.state), 'waiting-line');
      }
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
      rmSync(dir, { recursive: true, force: true });
    }
  });

  test('the form keeps who made the session for the next report, and the session keeps when it began', { timeout: 120000 }, async () => {
    const context = await lab.browser.newContext({ acceptDownloads: true });
    const page = await context.newPage();
    try {
      await page.goto(`${lab.url}pushpull.html`);
      assert.equal(await settled(page), 'waiting-line');
      await type(page, '3\n', 0, 2);
      const first = await readReport(await saveReport(page, HEAD), 'first.html');
      const began = first.facts.began;
      assert.match(began, /^\d{4}-\d\d-\d\d \d\d:\d\d \(UTC([+-]\d\d:\d\d)?\)$/);
      assert.deepEqual({ student: first.facts.student, group: first.facts.group, variant: first.facts.variant }, HEAD);
      await closeReport(first);
      // Opened again another time: the session continued, the form filled as before.
      await page.waitForTimeout(1100);
      await page.reload();
      await page.click('#continue');
      assert.equal(await settled(page), 'waiting-line');
      await page.click('#save-report');
      await page.waitForSelector('#report-form[open]');
      assert.deepEqual(await page.evaluate(() => ['student', 'group', 'variant'].map((n) => document.getElementById(`report-${n}`).value)),
        [HEAD.student, HEAD.group, HEAD.variant]);
      await page.keyboard.press('Escape');
      const again = await readReport(await saveReport(page, {}), 'again.html');
      assert.equal(again.facts.began, began, 'when the session began, not when it went on');
      await closeReport(again);
    } finally {
      await context.close();
    }
  });
});
