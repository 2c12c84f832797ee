// Figures of the browser build (scripts/build-web.sh), in Debian's Chromium on localhost:
//   - transfer size of each program's page: the HTML, the page's script and style, the program's
//     JavaScript and WebAssembly, raw and gzip -9 (what a server that compresses sends);
//   - time from the start of navigation to the first frame painted on the canvas (median of 5);
//   - main-thread busy time over 5 s while the program waits at its first wait for input
//     (Chromium's Performance.getMetrics TaskDuration);
//   - real waits: secamcoder's title (9 s of waits before its first key wait) and
//     secamdecoder's scheme animation (270 waits of 0.15 s with drawing), typed as in its session.
// Run by bench/web_bench.sh.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { programs } from '../web/programs.mjs';
import { launchBrowser, sessionKeys, settled, site, startSite } from '../web/tests/support.mjs';

const runs = 5;

function sizes(program) {
  const files = [`${program}.html`, 'tvlab.js', 'tvlab.css', `${program}.js`, `${program}.wasm`];
  let raw = 0;
  let gzip = 0;
  for (const f of files) {
    const bytes = readFileSync(join(site, f));
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }
  const offline = readFileSync(join(site, `${program}-offline.html`));
  return { raw, gzip, offline: offline.length, offlineGzip: gzipSync(offline, { level: 9 }).length };
}

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const browser = await launchBrowser();
const served = await startSite();
console.log('program       page raw   page gzip  single file (gzip)   first frame   busy at the first wait');
for (const program of programs) {
  const size = sizes(program);
  const firstFrames = [];
  for (let i = 0; i < runs; ++i) {
    const page = await browser.newPage();
    await page.goto(`${served.url}${program}.html`);
    await page.waitForFunction(() => performance.getEntriesByName('tvlab-first-frame').length > 0);
    firstFrames.push(await page.evaluate(() => performance.getEntriesByName('tvlab-first-frame')[0].startTime));
    await page.close();
  }
  firstFrames.sort((a, b) => a - b);
  const page = await browser.newPage();
  await page.goto(`${served.url}${program}.html`);
  const waiting = await settled(page, 60000);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await busy();
  await new Promise((resolve) => setTimeout(resolve, 5000));
  const share = ((await busy()) - before) / 5;
  await page.close();
  console.log(`${program.padEnd(13)} ${kb(size.raw).padStart(8)} ${kb(size.gzip).padStart(11)} ${kb(size.offline).padStart(10)} (${kb(size.offlineGzip)}) `
    + `${firstFrames[runs >> 1].toFixed(0).padStart(10)} ms   ${(share * 100).toFixed(3)} % (${waiting})`);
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
// The longest stretch between a key and the next wait for input in secamdecoder's session is
// its scheme animation.
{
  const page = await browser.newPage();
  await page.goto(`${served.url}secamdecoder.html`);
  const keys = sessionKeys('secamdecoder');
  let longest = 0;
  for (let at = 0; at < keys.length; ++at) {
    if ((await settled(page)) === 'ended') break;
    const start = Date.now();
    await page.keyboard.press(keys[at] === '\n' ? 'Enter' : keys[at]);
    await page.waitForFunction(() => document.body.dataset.state !== 'running', null, { timeout: 120000, polling: 1 });
    longest = Math.max(longest, (Date.now() - start) / 1000);
    if (longest > 30) break;
  }
  console.log(`secamdecoder scheme animation, 270 waits of 0.15 s = 40.50 s: ${longest.toFixed(3)} s`);
  await page.close();
}
await browser.close();
served.server.close();
