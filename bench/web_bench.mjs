// Figures of the browser build (scripts/build-web.sh), in Debian's Chromium on localhost, each
// beside its baseline or limit:
//   - what a program's page transfers: the HTML, the page's scripts (its worker's too, the program's,
//     the language switch) and style, and the program's WebAssembly, raw and gzip -9 (what a server
//     that compresses sends), beside the limit of 240 KB gzip; the single-file page;
//   - the time from the start of navigation to the first frame painted on the canvas, beside a page
//     of a blank 640x350 canvas that a script paints at its first animation frame, both on a fresh
//     browser context each time (nothing kept of an earlier visit), in turns (median of 11); and the
//     same over an emulated link of 50 ms round trip and 10 Mbit/s (median of 5);
//   - main-thread busy time over 5 s while the program waits at its first wait for input, once the
//     service worker has kept the site (Chromium's Performance.getMetrics TaskDuration), and the
//     busy time of the engine's worker over 3 s more (from a trace);
//   - real waits: secamcoder's title (9 s of waits before its first key wait) and
//     secamdecoder's delay-line animation (270 waits of 0.15 s with drawing), typed as in its
//     session, at three window sizes, with the CPU as it is and slowed 4 times (Chromium's CPU
//     throttling through CDP, a phone or tablet of its class): the animation's length, the main
//     thread's busy time per step, and the time of the engine's worker (which paints the canvas)
//     per step;
//   - the replay of each example session's key log to its last wait (the session without its last
//     line, from the page's address): from the program asking for the log to its last log key, to
//     the one painting of the screen reached, and from the start of navigation to that painting
//     (median of 5).
// Run by bench/web_bench.sh; `node bench/web_bench.mjs page` measures the transfer and the first
// frame only. TVLAB_SITE names another site to measure (web/tests/support.mjs).
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateSync, gzipSync } from 'node:zlib';
import { serveSite } from '../web/serve.mjs';
import { programs } from '../web/programs.mjs';
import { launchBrowser, sessionKeys, settled, site, startSite } from '../web/tests/support.mjs';

const runs = 5;
const pageOnly = process.argv[2] === 'page';
const limit = 240 * 1024;

// What a program's page transfers, file by file: raw and gzip -9.
function sizes(program) {
  const files = [`${program}.html`, 'tvlab.js', 'tvlab-worker.js', 'language.js', 'tvlab.css', `${program}.js`, `${program}.wasm`];
  const of = (f) => {
    const bytes = readFileSync(join(site, f));
    return { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  };
  const all = files.map(of);
  const sum = (key) => all.reduce((total, f) => total + f[key], 0);
  return { raw: sum('raw'), gzip: sum('gzip'), wasm: all.at(-1), offline: of(`${program}-offline.html`) };
}

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const median = (list) => list.slice().sort((a, b) => a - b)[list.length >> 1];
const browser = await launchBrowser();
const served = await startSite();

console.log(`transfer of a program's page, raw / gzip -9 (limit ${kb(limit)} gzip); its wasm; the single-file page`);
for (const program of programs) {
  const size = sizes(program);
  console.log(`  ${program.padEnd(13)} ${kb(size.raw).padStart(7)} / ${kb(size.gzip).padStart(6)} (${(size.gzip / limit * 100).toFixed(0)} % of the limit); `
    + `wasm ${kb(size.wasm.raw)} / ${kb(size.wasm.gzip)}; single file ${kb(size.offline.raw)} / ${kb(size.offline.gzip)}`);
}

// The blank page: a canvas of the screen's size, painted black at the first animation frame, with
// the mark the program's page sets at its first frame.
const blankDir = mkdtempSync(join(tmpdir(), 'tvlab-bench-blank-'));
writeFileSync(join(blankDir, 'blank.html'), `<!doctype html>
<html lang="ru"><head><meta charset="utf-8"><title>blank</title></head>
<body style="margin:0;background:#000"><canvas id="screen" width="640" height="350"></canvas>
<script>
requestAnimationFrame(() => {
  const context = document.getElementById('screen').getContext('2d');
  context.fillRect(0, 0, 640, 350);
  performance.mark('tvlab-first-frame');
});
</script></body></html>
`);
const blank = await serveSite(blankDir);

// From the start of navigation to the first frame, on a fresh context (no cache, no service
// worker), optionally over an emulated link. The page is left to load with nothing of the benchmark
// running in it, then asked for its mark.
async function firstFrame(url, link = null) {
  const context = await browser.newContext();
  const page = await context.newPage();
  if (link) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...link });
  }
  await page.goto(url);
  await page.waitForTimeout(link ? 3000 : 1000);
  await page.waitForFunction(() => performance.getEntriesByName('tvlab-first-frame').length > 0, null, { timeout: 30000 });
  const at = await page.evaluate(() => performance.getEntriesByName('tvlab-first-frame')[0].startTime);
  await context.close();
  return at;
}

const links = [
  ['localhost', null, 11],
  ['link of 50 ms round trip, 10 Mbit/s', { latency: 50, downloadThroughput: 1.25e6, uploadThroughput: 1.25e6 }, 5],
];
for (const [name, link, times] of links) {
  console.log(`navigation to the first frame, ${name} (median of ${times}): the program's page; a blank canvas; the ratio`);
  for (const program of programs) {
    const shown = [];
    const blanks = [];
    for (let i = 0; i < times; ++i) {
      shown.push(await firstFrame(`${served.url}${program}.html`, link));
      blanks.push(await firstFrame(`${blank.url}blank.html`, link));
    }
    const [a, b] = [median(shown), median(blanks)];
    console.log(`  ${program.padEnd(13)} ${a.toFixed(0).padStart(5)} ms (${Math.min(...shown).toFixed(0)} to ${Math.max(...shown).toFixed(0)}); `
      + `${b.toFixed(0).padStart(4)} ms (${Math.min(...blanks).toFixed(0)} to ${Math.max(...blanks).toFixed(0)}); ${(a / b).toFixed(1)}x`);
  }
}
blank.server.close();
rmSync(blankDir, { recursive: true, force: true });
if (pageOnly) {
  await browser.close();
  served.server.close();
  process.exit(0);
}

console.log('busy at the first wait: main thread, worker');
for (const program of programs) {
  const page = await browser.newPage();
  await page.goto(`${served.url}${program}.html`);
  const waiting = await settled(page, 60000);
  await page.evaluate(() => navigator.serviceWorker.ready);  // the site kept for offline use first
  await page.waitForTimeout(500);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await busy();
  await new Promise((resolve) => setTimeout(resolve, 5000));
  const share = ((await busy()) - before) / 5;
  // The engine's worker over 3 s more, from a trace.
  const file = join(tmpdir(), `tvlab-bench-trace-${process.pid}.json`);
  await browser.startTracing(page, { path: file, categories: ['devtools.timeline', 'toplevel'] });
  const traced = Date.now();
  await page.waitForTimeout(3000);
  await browser.stopTracing();
  const tracedMs = Date.now() - traced;
  const workerShare = tracedStep(JSON.parse(readFileSync(file, 'utf8')).traceEvents, 0.15).worker / tracedMs;  // one "step" of it all
  rmSync(file, { force: true });
  await page.close();
  console.log(`  ${program.padEnd(13)} ${(share * 100).toFixed(3)} %, ${(workerShare * 100).toFixed(3)} % (${waiting})`);
}

// The title's pauses: from the start of navigation to the first key wait.
{
  const page = await browser.newPage();
  await page.goto(`${served.url}secamcoder.html`);
  await page.waitForFunction(() => document.body.dataset.state === 'waiting-key', null, { timeout: 30000, polling: 1 });
  const seconds = await page.evaluate(() => performance.now() / 1000);
  console.log(`secamcoder title, 9 s of waits: first key wait ${seconds.toFixed(3)} s after navigation`);
  await page.close();
}
// The longest stretch between a key and the next wait for input in secamdecoder's session is its
// delay-line animation. Measured of it: its length; the page's main-thread time per step, over 15 s
// of it with nothing of the benchmark running in the page (Performance.getMetrics TaskDuration, the
// main thread's); and, from a trace of 4 s more, the time of the engine's worker per step and its
// paint per step (its animation-frame callback: the pieces of the canvas that changed, put on the
// canvas). The end is awaited without polling the page. (The trace itself costs the main thread
// time, which is why the main thread is measured before it.)
const untilNotRunning = (page) => page.evaluate(() => new Promise((resolve) => {
  const done = () => document.body.dataset.state !== 'running';
  if (done()) return resolve();
  new MutationObserver((_, observer) => {
    if (done()) {
      observer.disconnect();
      resolve();
    }
  }).observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
}));

// Per step of the traced stretch: the busy time of the engine's worker (its top-level tasks), and
// its animation-frame callbacks.
function tracedStep(events, seconds) {
  const steps = seconds / 0.15;
  const names = new Map();
  for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
  let busy = 0;
  let end = 0;
  let paint = 0;
  const worker = events.filter((e) => e.ph === 'X' && e.dur && names.get(`${e.pid}:${e.tid}`) === 'DedicatedWorker thread');
  for (const e of worker.sort((x, y) => x.ts - y.ts || y.dur - x.dur)) {
    if (e.name === 'FireAnimationFrame') paint += e.dur;
    if (e.ts < end) continue;  // inside a task already counted
    end = e.ts + e.dur;
    busy += e.dur;
  }
  return { worker: busy / 1000 / steps, paint: paint / 1000 / steps };
}

async function delayLine(on, size, rate) {
  const context = await on.newContext(size);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  if (rate > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  await page.goto(`${served.url}secamdecoder.html`);
  const keys = sessionKeys('secamdecoder');
  let found = null;
  for (let at = 0; at < keys.length && !found; ++at) {
    if ((await settled(page, 300000)) === 'ended') break;
    const start = Date.now();
    await page.keyboard.press(keys[at] === '\n' ? 'Enter' : keys[at]);
    await page.waitForTimeout(1000);
    if (await page.evaluate(() => document.body.dataset.state) !== 'running') continue;
    const before = await busy();
    const from = Date.now();
    await page.waitForTimeout(15000);
    const stepMs = ((await busy()) - before) * 1000 / ((Date.now() - from) / 150);
    const file = join(tmpdir(), `tvlab-bench-trace-${process.pid}.json`);
    await on.startTracing(page, { path: file, categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'toplevel'] });
    const traced = Date.now();
    await page.waitForTimeout(4000);
    await on.stopTracing();
    const trace = tracedStep(JSON.parse(readFileSync(file, 'utf8')).traceEvents, (Date.now() - traced) / 1000);
    rmSync(file, { force: true });
    await untilNotRunning(page);
    const seconds = (Date.now() - start) / 1000;
    if (seconds > 30) found = { seconds, stepMs, trace, where: await page.evaluate(() => window.tvlabScreen.paintedIn()) };
  }
  await context.close();
  return found;
}

// Chromium here has no GPU: it composites in software and copies the whole canvas for every frame
// that changed it. A device with a GPU keeps the canvas on the GPU; SwiftShader stands in for one.
// The CPU throttling of CDP slows the page's main thread only: Chromium refuses it for a worker
// ("only supported for pages, not workers").
const withGpu = await launchBrowser({ gpu: 'swiftshader' });
const sizesToTry = [
  ['1366x768', { viewport: { width: 1366, height: 768 } }],
  ['1920x1080', { viewport: { width: 1920, height: 1080 } }],
  ['3840x2160', { viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 2 }],
];
console.log('secamdecoder delay line, 270 waits of 0.15 s = 40.50 s: length; main-thread time per step; '
  + 'the worker\'s time and its paint per step');
for (const [on, how, sizes] of [[browser, 'software compositing', sizesToTry], [withGpu, 'GPU (SwiftShader)', sizesToTry.slice(2)]]) {
  for (const rate of [1, 4]) {
    for (const [name, size] of sizes) {
      const line = await delayLine(on, size, rate);
      console.log(`  ${name.padEnd(10)} ${how}, CPU ${rate === 1 ? 'as it is' : `${rate}x slower`}: ${line.seconds.toFixed(2)} s `
        + `(${(((line.seconds - 40.5) / 40.5) * 100).toFixed(2)} %), main thread ${line.stepMs.toFixed(2)} ms per step, `
        + `${line.where === 'worker' ? 'worker' : 'painted in the page, not in a worker:'} ${line.trace.worker.toFixed(2)} ms, `
        + `paint ${line.trace.paint.toFixed(2)} ms`);
    }
  }
}
await withGpu.close();

// Replays to the last wait.
for (const program of programs) {
  const keys = sessionKeys(program);
  const log = keys.slice(0, keys.lastIndexOf('\n', keys.length - 2) + 1);
  const fragment = `#keys=${program}.z${deflateSync(Buffer.from(log, 'latin1')).toString('base64url')}`;
  const replays = [];
  const painted = [];
  const fromNavigation = [];
  for (let i = 0; i < runs; ++i) {
    const page = await browser.newPage();
    await page.goto(`${served.url}${program}.html${fragment}`);
    await page.waitForFunction(() => performance.getEntriesByName('tvlab-replay-painted').length > 0, null, { timeout: 30000 });
    const [start, end, paint] = await page.evaluate(() => ['tvlab-replay-start', 'tvlab-replay-end', 'tvlab-replay-painted']
      .map((name) => performance.getEntriesByName(name)[0].startTime));
    replays.push(end - start);
    painted.push(paint - start);
    fromNavigation.push(paint);
    await page.close();
  }
  console.log(`${program.padEnd(13)} replay of ${String(log.length).padStart(3)} keys: ${median(replays).toFixed(1)} ms, `
    + `painted at the last wait ${median(painted).toFixed(1)} ms (from navigation ${median(fromNavigation).toFixed(0)} ms)`);
}
await browser.close();
served.server.close();
