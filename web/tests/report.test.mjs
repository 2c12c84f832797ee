// The report of a session ("Сохранить отчёт"): each example session typed into its page, the report
// saved midway (while the program waits) and at the end; the native program's report of the same
// session (--report FILE). Both are read in Chromium opened from disk: their frames decode to the
// gallery's pixels with its text rows, their session text is the kept transcript, their key log is
// the session; both are the same document but for the PNG files' bytes and the time of day; the
// page's report prints on A4 with two frames a page and none of them cut.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { describe, test } from 'node:test';
import { programs } from '../programs.mjs';
import { browserAndSite, decodePng, download, root, sessionKeys, settled } from './support.mjs';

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

function nativeReport(program, keys) {
  const dir = mkdtempSync(join(tmpdir(), `tvlab-report-${program}-`));
  try {
    const run = spawnSync(join(nativeBin, program), ['--report', join(dir, 'report.html')], {
      input: Buffer.from(keys, 'latin1'), env: { ...process.env, TVLAB_DISPLAY: 'stream' }, maxBuffer: 64 << 20,
    });
    assert.equal(run.status, 0, String(run.stderr));
    return readFileSync(join(dir, 'report.html'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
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

// The same document, but for the bytes of the PNG files and the time of day.
function masked(html) {
  return html.toString('utf8').replace(/data:image\/png;base64,[^"]*/g, 'PNG').replace(/\d\d\d\d-\d\d-\d\d \d\d:\d\d/g, 'TIME');
}

function run(command, args) {
  const done = spawnSync(command, args, { encoding: 'utf8', maxBuffer: 64 << 20 });
  assert.equal(done.status, 0, `${command}: ${done.stderr}`);
  return done.stdout;
}

// The printed report: its pages, the pictures on each and the text of each.
async function printed(report) {
  const pdf = join(report.dir, 'report.pdf');
  await report.page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  const pages = Number(run('pdfinfo', [pdf]).match(/^Pages:\s+(\d+)/m)[1]);
  const size = run('pdfinfo', [pdf]).match(/^Page size:\s+([\d.]+) x ([\d.]+) pts/m).slice(1).map(Number);
  const pictures = Array(pages + 1).fill(0);
  for (const line of run('pdfimages', ['-list', pdf]).split('\n').slice(2)) {
    const page = Number(line.trim().split(/\s+/)[0]);
    if (page) pictures[page] += 1;
  }
  const texts = [''];
  for (let p = 1; p <= pages; ++p) texts.push(run('pdftotext', ['-f', String(p), '-l', String(p), '-layout', pdf, '-']));
  return { pages, size, pictures, texts };
}

const squeezed = (text) => text.replace(/\s+/g, '');

function checkPrinted(print, report) {
  const n = report.frames.length;
  const framePages = Math.ceil(n / 2);
  assert.ok(Math.abs(print.size[0] - 595.3) < 1 && Math.abs(print.size[1] - 841.9) < 1, `A4, not ${print.size}`);
  // The head and the table of contents on the first page, without pictures.
  assert.equal(print.pictures[1], 0);
  assert.match(print.texts[1], /Отчёт о сеансе/);
  assert.match(print.texts[1], /Содержание/);
  assert.match(print.texts[1], new RegExp(`\\b${n}\\. `), 'the whole table of contents');
  // Then two frames a page: each page holds the headings, pictures and whole rows of its two.
  for (let k = 0; k < framePages; ++k) {
    const page = 2 + k;
    const on = [2 * k, 2 * k + 1].filter((i) => i < n);
    assert.equal(print.pictures[page], on.length, `pictures on page ${page}`);
    const headings = [...print.texts[page].matchAll(/Кадр (\d+)\./g)].map((m) => Number(m[1]) - 1);
    assert.deepEqual(headings, on, `frames on page ${page}`);
    for (const i of on) {
      const rows = report.frames[i].rows.split('\n').filter((r) => r.trim());
      for (const row of [rows[0], rows[rows.length - 1]].filter(Boolean))
        assert.ok(squeezed(print.texts[page]).includes(squeezed(row)), `frame ${i + 1}'s row "${row}" on page ${page}`);
    }
  }
  // Then the session text and the key log, in order, on pages that each it fills.
  const tail = print.texts.slice(2 + framePages);
  assert.ok(tail.length >= 1);
  assert.equal(print.pictures.slice(2 + framePages).reduce((a, b) => a + b, 0), 0);
  assert.match(tail[0], /Протокол сеанса/);
  assert.match(tail[tail.length - 1], /Ввод сеанса/);
  const lines = report.transcript.split('\n');
  let page = 0;
  let at = 0;
  const firstLineOn = [0];  // the number of the first line of the session text on each page
  lines.forEach((text, number) => {
    const line = squeezed(text);
    if (!line) return;
    let found = squeezed(tail[page]).indexOf(line, at);
    while (found < 0 && page + 1 < tail.length) {
      page += 1;
      at = 0;
      firstLineOn[page] = number;
      found = squeezed(tail[page]).indexOf(line, at);
    }
    assert.ok(found >= 0, `the session text's line "${text}" in order`);
    at = found + line.length;
  });
  // A page of 269 mm holds 67 lines of 4 mm: every page of the tail but the last is nearly full.
  for (let p = 0; p + 1 < tail.length; ++p) {
    const held = (firstLineOn[p + 1] ?? lines.length) - firstLineOn[p];
    assert.ok(held >= 60, `page ${2 + framePages + p} holds ${held} lines of the session text`);
  }
  assert.equal(print.pages, 1 + framePages + tail.length);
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
      const midway = await download(page, '#save-report');
      assert.equal(await type(page, keys, half, keys.length), 'ended');
      const whole = await download(page, '#save-report');
      assert.deepEqual(errors, []);
      await page.close();

      for (const html of [whole, native]) assert.ok(html.length < 2e6, `${html.length} bytes`);
      assert.equal(masked(whole), masked(native), 'the page\'s report is the native one');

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

        checkPrinted(await printed(report), report);
      } finally {
        await closeReport(report);
      }
    });
  }

  test('a page in English saves the report in English, the program named by its English title', async () => {
    const page = await lab.browser.newPage({ acceptDownloads: true });
    await page.goto(`${lab.url}videoamp.html?lang=en`);
    assert.equal(await settled(page), 'waiting-line');
    const report = await readReport(await download(page, '#save-report'), 'english.html');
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
    const report = await readReport(await download(page, '#save-report'), 'running.html');
    assert.equal(report.frames.length, 0);
    assert.match(report.title, /Кодер СЕКАМ \(secamcoder\)/);
    assert.ok(gallery('secamcoder').transcript.startsWith(report.transcript));
    await closeReport(report);
    await page.close();
  });
});
