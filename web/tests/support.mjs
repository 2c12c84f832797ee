// What the page tests share: Debian's Chromium driven by Playwright, the site on localhost, the
// native programs' runs of the same sessions, and typing a session into a page.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import pngjs from 'pngjs';
import { serveSite } from '../serve.mjs';

const { PNG } = pngjs;
export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const site = resolve(root, process.env.TVLAB_SITE || 'build-web/site');
const nativeBin = resolve(root, process.env.TVLAB_NATIVE_BIN || 'build/bin');

// Chromium from PATH (or TVLAB_CHROMIUM), without its calls home; Playwright adds --no-sandbox.
// Without a GPU (the tests) it composites in software; { gpu: 'swiftshader' } gives it SwiftShader
// as a GPU, as a device with one would composite (the benchmarks).
export async function launchBrowser({ gpu = null } = {}) {
  const found = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
  return chromium.launch({
    executablePath: process.env.TVLAB_CHROMIUM || found || '/usr/bin/chromium',
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic',
      ...(gpu === 'swiftshader' ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] : ['--disable-gpu'])],
  });
}

export async function startSite() {
  return serveSite(site);
}

// For a test file: the browser and the site, started before its tests and stopped after them.
// Their fields are set once the tests run: `browser`, and `url`, the site's address ending in '/'.
export function browserAndSite() {
  const shared = {};
  let served;
  before(async () => {
    shared.browser = await launchBrowser();
    served = await startSite();
    shared.url = served.url;
  });
  after(async () => {
    await shared.browser?.close();
    served?.server.close();
  });
  return shared;
}

// A course system's side, for the packages' pages: in `dir` (where the packages are unzipped), a page
// that plays the system with npm's scorm-again (its Scorm12API and Scorm2004API, committing to an
// address of this server), made by window.start(version, data, commit address, launch address)
// before the activity's page is shown in its frame of 1000x600; served with every commit kept.
// `commits` holds each test's commits ({ cmi } as scorm-again sends them) by the name in its
// commit address; a name in `failing` is answered as a failed commit.
export async function courseSystemSite(dir) {
  for (const file of ['scorm12.min.js', 'scorm2004.min.js']) copyFileSync(join(root, 'web/node_modules/scorm-again/dist', file), join(dir, file));
  writeFileSync(join(dir, 'system.html'), `<!doctype html>
<meta charset="utf-8">
<title>course system</title>
<script src="scorm12.min.js"></script>
<script src="scorm2004.min.js"></script>
<script>
  window.start = (version, data, commitUrl, launch) => {
    const settings = { lmsCommitUrl: commitUrl, logLevel: 5 };
    const api = version === '1.2' ? new Scorm12API(settings) : new Scorm2004API(settings);
    api.loadFromJSON(data);
    window[version === '1.2' ? 'API' : 'API_1484_11'] = api;
    document.getElementById('activity').src = launch;
  };
</script>
<iframe id="activity" title="activity" style="width: 1000px; height: 600px; border: 0"></iframe>
`);
  const commits = new Map();
  const failing = new Set();
  const served = await serveSite(dir, 0, {
    post(path, body) {
      const name = decodeURIComponent(path.replace(/^\/commit\//, ''));
      if (failing.has(name)) return { status: 500, body: '{"result":false,"errorCode":101}' };
      if (!commits.has(name)) commits.set(name, []);
      commits.get(name).push(JSON.parse(body));
      return { status: 200, body: '{"result":true,"errorCode":0}' };
    },
  });
  return { served, commits, failing };
}

// The boxes of the elements of these ids on the page (or a frame) as they are shown, in CSS pixels
// ({ left, top, right, bottom }), by id; null for one hidden, not displayed or of no size.
export function boxesOf(page, ids) {
  return page.evaluate((names) => Object.fromEntries(names.map((id) => {
    const element = document.getElementById(id);
    if (!element || element.hidden || getComputedStyle(element).display === 'none') return [id, null];
    const r = element.getBoundingClientRect();
    return [id, r.width && r.height ? { left: r.left, top: r.top, right: r.right, bottom: r.bottom } : null];
  })), ids);
}

// Waits until `condition()` holds, or fails saying what it waited for.
export async function until(condition, what, timeout = 15000) {
  for (const end = Date.now() + timeout; ;) {
    if (await condition()) return;
    if (Date.now() > end) assert.fail(`waited for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export function sessionKeys(program) {
  return readFileSync(join(root, program, 'example-session.txt'), 'latin1');
}

// The native program on the stream display with snapshots: the frames (PNG pixels and text), the
// transcript and the exit status. `language` is TVLAB_LANG ('ru' when not given).
export function nativeRun(program, keys, { language = 'ru' } = {}) {
  const dir = mkdtempSync(join(tmpdir(), `tvlab-${program}-`));
  try {
    const run = spawnSync(join(nativeBin, program), [], {
      input: Buffer.from(keys, 'latin1'),
      env: { ...process.env, TVLAB_DISPLAY: 'stream', TVLAB_SNAPSHOTS: dir, TVLAB_LANG: language },
      maxBuffer: 64 << 20,
    });
    if (run.error) throw run.error;
    const names = readdirSync(dir).filter((n) => n.endsWith('.png')).sort();
    const frames = names.map((n) => ({
      ...decodePng(readFileSync(join(dir, n))),
      text: readFileSync(join(dir, n.replace(/\.png$/, '.txt')), 'utf8'),
    }));
    return { status: run.status, transcript: run.stdout, frames };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The pixels as RGBA, and how the file stores them: the bit depth and colour type of its header
// and its palette's bytes (PLTE; undefined without one).
export function decodePng(buffer) {
  const png = PNG.sync.read(buffer);
  const chunks = {};
  for (let at = 8; at + 8 <= buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    chunks[type] ??= buffer.subarray(at + 8, at + 8 + length);
    at += 12 + length;
  }
  return {
    width: png.width, height: png.height, pixels: png.data,
    depth: chunks.IHDR[8], colourType: chunks.IHDR[9], palette: chunks.PLTE,
  };
}

export async function state(page) {
  return page.evaluate(() => document.body.dataset.state);
}

// Waits until the program waits for input or has ended, and tells which.
export async function settled(page, timeout = 120000) {
  await page.waitForFunction(() => document.body.dataset.state !== 'running', null, { timeout });
  return state(page);
}

// Clicks a save button and reads the file it downloads. Chromium drops an occasional download in
// a fast series of them (about one in twenty here), so a click that brings none is repeated.
export async function download(page, button) {
  for (let attempt = 1; ; ++attempt) {
    try {
      const [file] = await Promise.all([page.waitForEvent('download', { timeout: 3000 }), page.click(button)]);
      return readFileSync(await file.path());
    } catch (error) {
      if (attempt === 3 || error.name !== 'TimeoutError') throw error;
    }
  }
}

export async function savedFrame(page) {
  const png = decodePng(await download(page, '#save-frame'));
  const text = await page.locator('#screen-text').textContent();
  return { ...png, text };
}

// Types the keys one at a time, each when the program waits for one, as a student at the keyboard
// would. At every wait for input (a key, or the first key of a line) and at the end the frame is
// saved. Returns those frames and the state the page is left in.
export async function typeSession(page, keys) {
  const frames = [];
  let insideLine = false;
  let at = 0;
  for (;;) {
    const now = await settled(page);
    if (now === 'ended' || !(now === 'waiting-line' && insideLine)) frames.push(await savedFrame(page));
    if (now === 'ended' || at >= keys.length) return { frames, state: now, typed: at };
    let key = keys[at++];
    if (key === '\r' && keys[at] === '\n') at++;
    if (key === '\r' || key === '\n') key = 'Enter';
    else if (key === '\b') key = 'Backspace';
    insideLine = now === 'waiting-line' && key !== 'Enter';
    await page.keyboard.press(key);
  }
}

// Consecutive frames that show the same thing are one frame: the native snapshots are written
// only when the screen changed since the last one.
export function distinct(frames) {
  const out = [];
  for (const f of frames) {
    const last = out[out.length - 1];
    if (!last || last.text !== f.text || !last.pixels.equals(f.pixels)) out.push(f);
  }
  return out;
}

// The frames a page showed (typeSession) are the native program's snapshots: the same distinct
// frames in the same order, text and pixels.
export function assertSameFrames(shown, native) {
  const frames = distinct(shown);
  const expected = distinct(native);
  assert.equal(frames.length, expected.length, 'a frame at every wait and at the end');
  frames.forEach((f, i) => {
    assert.equal(f.text, expected[i].text, `text of frame ${i + 1}`);
    assert.ok(f.pixels.equals(expected[i].pixels), `pixels of frame ${i + 1}`);
  });
}
