// The site: every page works under the smallest Content-Security-Policy it lists for itself; a
// program that cannot be loaded says why and ends; the landing page opened from disk leads to the
// pages that work from disk; once its index has been opened, the whole site works with the network
// off, through its service worker, and has what an installable app needs.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { SourceMap } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';
import { serveSite } from '../serve.mjs';
import { decodePng, launchBrowser, nativeRun, savedFrame, settled, site } from './support.mjs';

const policies = new Map(readFileSync(join(site, 'content-security-policy.txt'), 'utf8').trim().split('\n')
  .map((line) => line.split('\t')));

async function withSite(options, body) {
  const browser = await launchBrowser();
  const served = await serveSite(site, 0, options);
  try {
    return await body(browser, served.url);
  } finally {
    await browser.close();
    served.server.close();
  }
}

// A page with a record of what its policy refused and of uncaught errors.
async function watchedPage(context) {
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  await page.addInitScript(() => {
    window.refused = [];
    document.addEventListener('securitypolicyviolation', (e) => window.refused.push(`${e.effectiveDirective} ${e.blockedURI}`));
  });
  return { page, problems };
}

test('each page works under its listed Content-Security-Policy, refused nothing', { timeout: 120000 }, async () => {
  assert.equal(policies.size, 4 * 2 + 1 + 5 + 1, 'a policy for every page');
  for (const [file, policy] of policies) assert.match(policy, /^default-src 'none'/, file);
  assert.doesNotMatch(policies.get('videoamp-offline.html'), /connect-src/, 'the single file fetches nothing');
  // The worker's script is served with the page's policy too, as a server that sends one policy
  // with every file of the site would.
  const served = new Map([...policies, ['tvlab-worker.js', policies.get('videoamp.html')]]);
  await withSite({ policies: served }, async (browser, url) => {
    const context = await browser.newContext({ acceptDownloads: true });
    const native = nativeRun('videoamp', '2\n');
    for (const file of ['videoamp.html', 'videoamp-offline.html']) {
      // Each page fresh: the session typed into the first would be offered again by the second.
      const fresh = await browser.newContext({ acceptDownloads: true });
      const { page, problems } = await watchedPage(fresh);
      await page.goto(`${url}${file}`);
      assert.equal(await settled(page), 'waiting-line', file);
      await page.keyboard.type('2');
      await page.keyboard.press('Enter');
      assert.equal(await settled(page), 'waiting-line');
      const frame = await savedFrame(page);
      assert.ok(frame.pixels.equals(native.frames[1].pixels), `${file}: the frame, saved under the policy`);
      assert.equal(await page.evaluate(() => window.tvlabScreen.paintedIn()), 'worker', `${file}: the program in its worker`);
      // The served page asks for its WebAssembly in its head and compiles what that brought: one
      // download; the single file downloads none.
      const wasm = await page.evaluate(() => performance.getEntriesByType('resource').filter((r) => r.name.endsWith('.wasm')).length);
      assert.equal(wasm, file === 'videoamp.html' ? 1 : 0, `${file}: downloads of the WebAssembly`);
      assert.deepEqual([...await page.evaluate(() => window.refused), ...problems], [], file);
      await fresh.close();
    }
    for (const file of ['index.html', 'gallery/index.html', 'gallery/secamdecoder.html', 'manual.html']) {
      const { page, problems } = await watchedPage(context);
      await page.goto(`${url}${file}`);
      await page.waitForLoadState('load');
      assert.deepEqual([...await page.evaluate(() => window.refused), ...problems], [], file);
      await page.close();
    }
  });
});

// A page's scripts are minified, each with its source map beside it for a browser's developer
// tools: the map leads a piece of the minified script back to the line of the module it was made
// of, and keeps the names of the modules' functions, which the minified script has renamed.
test('the scripts are minified, each with a source map that leads back to its modules', () => {
  const cases = [
    { script: 'tvlab.js', source: 'web/page/main.js', text: 'tvlab-first-frame', names: ['registerServiceWorker', 'compileProgram'] },
    { script: 'tvlab-worker.js', source: 'web/page/worker.js', text: 'canvas2d', names: ['programFactory', 'runProgram'] },
    { script: 'language.js', source: 'web/language.js', text: 'tvlab-language', names: ['applyToPage', 'fromAddress'] },
    { script: 'videoamp.js', source: 'build-web/wasm/bin/videoamp.js', text: 'instantiateWasm', names: ['__asyncjs__pageReadKey', 'instantiateAsync'] },
  ];
  for (const { script, source, text, names } of cases) {
    const code = readFileSync(join(site, script), 'utf8');
    assert.ok(code.endsWith(`\n//# sourceMappingURL=${script}.map\n`), `${script} names its map`);
    const lines = code.split('\n');
    const payload = JSON.parse(readFileSync(join(site, `${script}.map`), 'utf8'));
    const sources = payload.sourcesContent.join('').length;
    assert.ok(code.length < 0.7 * sources, `${script} is minified: ${code.length} bytes of ${sources}`);
    const map = new SourceMap(payload);
    const line = lines.findIndex((l) => l.includes(text));
    assert.ok(line >= 0, `${script} has "${text}"`);
    const entry = map.findEntry(line, lines[line].indexOf(text));
    assert.ok(entry.originalSource.endsWith(source), `${script}: "${text}" comes from ${entry.originalSource}`);
    const original = payload.sourcesContent[payload.sources.findIndex((s) => entry.originalSource.endsWith(s))];
    assert.ok(original.split('\n')[entry.originalLine].includes(text), `${script}: "${text}" at its line of ${source}`);
    for (const name of names) {
      assert.ok(payload.names.includes(name), `${script}'s map names ${name}`);
      assert.doesNotMatch(code, new RegExp(`function ${name}\\b`), `${script} renamed ${name}`);
    }
  }
});

test('under a policy that refuses workers the program runs in the page, frames and keys as in its worker', { timeout: 120000 }, async () => {
  const refusing = new Map([
    ['videoamp.html', policies.get('videoamp.html').replace("worker-src 'self'", "worker-src 'none'")],
    ['videoamp-offline.html', policies.get('videoamp-offline.html').replace('; worker-src blob:', '')],
  ]);
  assert.notEqual(refusing.get('videoamp-offline.html'), policies.get('videoamp-offline.html'));
  const native = nativeRun('videoamp', '2\n1,0.6\n');
  await withSite({ policies: refusing }, async (browser, url) => {
    for (const file of refusing.keys()) {
      const context = await browser.newContext({ acceptDownloads: true });
      const { page, problems } = await watchedPage(context);
      await page.goto(`${url}${file}`);
      assert.equal(await settled(page), 'waiting-line', file);
      await page.keyboard.type('2\n1,0.6\n');
      assert.equal(await settled(page), 'waiting-line');
      const frame = await savedFrame(page);
      assert.equal(frame.text, native.frames[2].text, file);
      assert.ok(frame.pixels.equals(native.frames[2].pixels), `${file}: the frame, painted in the page`);
      assert.equal(await page.evaluate(() => window.tvlabScreen.paintedIn()), 'page', file);
      assert.ok((await page.evaluate(() => window.refused)).some((r) => r.startsWith('worker-src')), `${file}: the worker was refused`);
      assert.deepEqual(problems, [], `${file}: no uncaught error`);
      await context.close();
    }
  });
});

test('a program that cannot load says why, in Russian, and ends with a status', { timeout: 120000 }, async () => {
  const cases = [
    { what: 'WebAssembly refused by the policy', options: { policies: new Map([['videoamp.html', policies.get('videoamp.html').replace(" 'wasm-unsafe-eval'", '')]]) }, says: /wasm-unsafe-eval/ },
    { what: 'the .wasm missing', options: { missing: new Set(['videoamp.wasm']) }, says: /videoamp\.wasm.*404/ },
    { what: "the program's script missing", options: { missing: new Set(['videoamp.js']) }, says: /videoamp\.js/ },
  ];
  for (const c of cases) {
    await withSite(c.options, async (browser, url) => {
      const context = await browser.newContext();
      const { page, problems } = await watchedPage(context);
      page.on('console', () => {});
      await page.goto(`${url}videoamp.html`);
      assert.equal(await settled(page, 30000), 'ended', c.what);
      assert.equal(await page.evaluate(() => document.body.dataset.status), '2', c.what);
      const message = await page.locator('#loading').textContent();
      assert.match(message, /^программа не загрузилась: /, c.what);
      assert.match(message, c.says, `${c.what}: ${message}`);
      assert.ok(await page.isVisible('#loading'), 'said in the picture');
      assert.deepEqual(problems, [], `${c.what}: no uncaught error`);
    });
  }
});

test('a program page opened from disk says which page works from disk', async () => {
  const browser = await launchBrowser();
  const page = await browser.newPage();
  await page.goto(pathToFileURL(join(site, 'pushpull.html')).href);
  assert.equal(await settled(page, 30000), 'ended');
  assert.match(await page.locator('#loading').textContent(), /открыта с диска.*pushpull-offline\.html/s);
  await browser.close();
});

test('the landing page opened from disk links its programs to the pages that work from disk', async () => {
  const browser = await launchBrowser();
  const page = await browser.newPage();
  await page.goto(pathToFileURL(join(site, 'index.html')).href);
  assert.ok(await page.isVisible('#from-disk'));
  const programs = await page.$$eval('h2 a', (links) => links.map((a) => a.href));
  assert.deepEqual(programs.map((href) => href.split('/').pop()),
    ['videoamp-offline.html', 'pushpull-offline.html', 'secamcoder-offline.html', 'secamdecoder-offline.html']);
  await page.click('h2 a >> nth=2');
  assert.equal(await settled(page, 30000), 'waiting-key', 'secamcoder runs, opened from disk');
  await browser.close();
});

test('the landing page gives the Russian names, the version, credits, licence, gallery and manual', async () => {
  await withSite({}, async (browser, url) => {
    const page = await browser.newPage();
    await page.goto(`${url}index.html`);
    const names = await page.$$eval('h2', (h) => h.map((e) => e.textContent.replace(/\s+/g, ' ').trim()));
    assert.deepEqual(names, ['videoamp Видеоусилительный каскад', 'pushpull Двухтактный каскад',
      'secamcoder Кодер СЕКАМ', 'secamdecoder Декодер СЕКАМ']);
    const footer = await page.locator('footer').textContent();
    const version = /project\(tvlab VERSION ([0-9.]+)/.exec(readFileSync(join(site, '../../CMakeLists.txt'), 'utf8'))[1];
    assert.match(footer, new RegExp(`tvlab ${version.replaceAll('.', '\\.')}`));
    assert.match(footer, /GNU General Public License/);
    assert.match(footer, /Uni2-VGA14/);
    for (const link of ['licence.txt', 'gallery/index.html', 'manual.html', 'gallery/pushpull/example-session.txt']) {
      const response = await page.request.get(`${url}${link}`);
      assert.equal(response.status(), 200, link);
    }
    await page.goto(`${url}videoamp.html`);
    assert.equal(await page.title(), 'videoamp — Видеоусилительный каскад — tvlab');
    await page.close();
  });
});

// The addresses a page links and shows, on the site's own server: links, pictures, styles, scripts,
// its manifest and icon (without their fragments).
function linked(page, origin) {
  return page.evaluate((origin) => {
    const addresses = [...document.querySelectorAll('a[href], link[href], img[src], script[src]')]
      .map((e) => e.href || e.src).map((a) => new URL(a, location.href));
    return addresses.filter((a) => a.origin === origin).map((a) => a.href.split('#')[0]);
  }, origin);
}

test('once the index has been opened, the site installs as an app and every page it links works with the network off', { timeout: 300000 }, async () => {
  const browser = await launchBrowser();
  let served = await serveSite(site);
  const { url } = served;
  try {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${url}index.html`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // What Chromium asks of an installable app: a manifest with a name, a start address, a display
    // mode and icons of 192 and 512 pixels; and what its richer install dialogue shows: an id, a
    // description, screenshots for a narrow and a wide screen, and a maskable icon.
    const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, 'index.html');
    assert.ok(manifest.id, 'the app has an id');
    assert.match(manifest.description, /телевизионн/);
    const pictures = [
      ...['192x192', '512x512'].map((sizes) => ['an icon', manifest.icons.find((i) => i.sizes === sizes && !i.purpose)]),
      ...['192x192', '512x512'].map((sizes) => ['a maskable icon', manifest.icons.find((i) => i.sizes === sizes && i.purpose === 'maskable')]),
      ['a narrow screenshot', manifest.screenshots.find((s) => s.form_factor === 'narrow')],
      ['a wide screenshot', manifest.screenshots.find((s) => s.form_factor === 'wide')],
    ];
    for (const [what, picture] of pictures) {
      assert.ok(picture, what);
      const response = await page.request.get(`${url}${picture.src}`);
      assert.equal(response.status(), 200, picture.src);
      const { width, height } = decodePng(await response.body());
      assert.equal(`${width}x${height}`, picture.sizes, `${picture.src} is the size the manifest says`);
      if (picture.form_factor) assert.ok(picture.form_factor === 'wide' ? width > height : height > width, `${picture.src}: ${width}x${height}`);
    }
    // Inside the circle that a launcher's mask keeps (80 % of the icon across), the maskable icon
    // shows the frames; outside it, only its background.
    const maskable = decodePng(readFileSync(join(site, manifest.icons.find((i) => i.purpose === 'maskable' && i.sizes === '512x512').src)));
    const pixel = (x, y) => maskable.pixels.readUInt32BE((y * maskable.width + x) * 4);
    const background = pixel(0, 0);
    let inside = 0;
    for (let y = 0; y < 512; ++y) {
      for (let x = 0; x < 512; ++x) {
        const shown = pixel(x, y) !== background;
        if (Math.hypot(x + 0.5 - 256, y + 0.5 - 256) > 0.4 * 512) assert.ok(!shown, `the maskable icon shows something at ${x},${y}, outside the circle`);
        else if (shown) ++inside;
      }
    }
    assert.ok(inside > 0.25 * 512 * 512, 'the maskable icon shows the frames inside the circle');
    assert.deepEqual(manifest.shortcuts.map((s) => s.url), ['videoamp.html', 'pushpull.html', 'secamcoder.html', 'secamdecoder.html']);

    // The network off: the server stopped and the browser offline.
    served.server.close();
    served = null;
    await context.setOffline(true);
    const native = nativeRun('videoamp', '2\n');
    await page.goto(`${url}index.html`);
    await page.click('h2 a >> nth=0');
    assert.equal(await settled(page, 30000), 'waiting-line');
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    assert.equal(await settled(page), 'waiting-line');
    assert.equal(await page.locator('#screen-text').textContent(), native.frames[1].text);
    assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), 'served by the service worker');

    // Every page the index links, and every page those link, opens; a program's page and its
    // single file run; everything the pages show and link is there.
    const origin = new URL(url).origin;
    const pages = [`${url}index.html`];
    const files = new Set();
    for (let i = 0; i < pages.length; ++i) {
      const response = await page.goto(pages[i]);
      assert.ok(response && response.ok(), `${pages[i]} opens offline`);
      if (await page.evaluate(() => Boolean(document.body.dataset.program))) {
        // (The first program, typed into above, offers its session to continue.)
        assert.match(await settled(page, 60000), /^(waiting-|choosing)/, `${pages[i]} runs its program offline`);
      }
      for (const address of await linked(page, origin)) {
        if (address.endsWith('.html') && !pages.includes(address)) pages.push(address);
        else if (!address.endsWith('.html')) files.add(address);
      }
    }
    const missing = await page.evaluate(async (addresses) => {
      const statuses = await Promise.all(addresses.map((a) => fetch(a).then((r) => (r.ok ? null : `${a}: ${r.status}`), () => `${a}: not kept`)));
      return statuses.filter(Boolean);
    }, [...files]);
    assert.deepEqual(missing, [], 'what the pages show and link is kept');
    for (const expected of ['gallery/index.html', 'gallery/secamcoder.html', 'manual.html', 'secamdecoder-offline.html']) {
      assert.ok(pages.includes(`${url}${expected}`), `the site links ${expected}`);
    }
    assert.ok(files.has(`${url}gallery/pushpull/transcript.txt`) && [...files].some((f) => f.endsWith('/gallery/videoamp/01.png')),
      'the gallery\'s frames and texts are among what was fetched');
  } finally {
    served?.server.close();
    await browser.close();
  }
});
