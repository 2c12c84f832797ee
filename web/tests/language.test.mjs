// The English edition in the page: a whole example session in English against the native English
// run, the РУС/ENG switch (which starts the program again in the other language with the session's
// keys replayed), ?lang= in the address, the choice remembered by the browser, and the landing page.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  assertSameFrames, browserAndSite, download, nativeRun, sessionKeys, settled, typeSession,
} from './support.mjs';

const lab = browserAndSite();

async function screenText(page) {
  return page.locator('#screen-text').textContent();
}

async function pressed(page) {
  return page.$$eval('#language [data-lang]', (buttons) =>
    buttons.filter((b) => b.getAttribute('aria-pressed') === 'true').map((b) => b.dataset.lang));
}

describe('the English edition', { concurrency: true }, () => {
  test('secamdecoder\'s example session in English, from ?lang=en, is the native English session', { timeout: 240000 }, async () => {
    const keys = sessionKeys('secamdecoder');
    const native = nativeRun('secamdecoder', keys, { language: 'en' });
    assert.equal(native.status, 0);
    const context = await lab.browser.newContext({ acceptDownloads: true, viewport: { width: 960, height: 760 } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(`${lab.url}secamdecoder.html?lang=en`);
    const run = await typeSession(page, keys);
    assert.equal(run.state, 'ended');
    assertSameFrames(run.frames, native.frames);
    assert.ok((await download(page, '#save-text')).equals(native.transcript), 'the session text');
    assert.equal(await page.locator('#ended .how').textContent(), 'The program has ended.');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the switch starts the program again in the other language where the session was', { timeout: 120000 }, async () => {
    const keys = sessionKeys('pushpull');
    // The first answers of the session: up to the question about the second transistor.
    const typed = keys.split('\n').slice(0, 5).join('\n') + '\n';
    const english = nativeRun('pushpull', typed, { language: 'en' });
    const russian = nativeRun('pushpull', typed);
    const context = await lab.browser.newContext({ acceptDownloads: true });
    const page = await context.newPage();
    await page.goto(`${lab.url}pushpull.html`);
    assert.deepEqual(await pressed(page), ['ru'], 'Russian unless asked');
    const run = await typeSession(page, typed);
    assert.equal(run.state, 'waiting-line');
    assert.equal(await screenText(page), russian.frames.at(-1).text);

    await page.click('#language [data-lang="en"]');
    assert.equal(await settled(page), 'waiting-line');
    assert.equal(await screenText(page), english.frames.at(-1).text, 'the same place of the session, in English');
    assert.ok((await download(page, '#save-text')).equals(english.transcript), 'the session text in English');
    assert.deepEqual(await pressed(page), ['en']);
    assert.equal(new URL(page.url()).searchParams.get('lang'), 'en');
    assert.equal(await page.locator('#restart').textContent(), 'Start again');

    // Typing goes on in English; back in Russian, every key so far is replayed.
    await page.keyboard.type('111');
    await page.keyboard.press('Enter');
    assert.equal(await settled(page), 'waiting-line');
    assert.equal(await screenText(page), nativeRun('pushpull', `${typed}111\n`, { language: 'en' }).frames.at(-1).text);
    await page.click('#language [data-lang="ru"]');
    assert.equal(await settled(page), 'waiting-line');
    assert.equal(await screenText(page), nativeRun('pushpull', `${typed}111\n`).frames.at(-1).text);
    assert.equal(await page.locator('#restart').textContent(), 'Начать заново');
    await context.close();
  });

  test('the choice is remembered by the browser, on the landing page too', async () => {
    const first = nativeRun('videoamp', '').frames[0].text;
    const firstEnglish = nativeRun('videoamp', '', { language: 'en' }).frames[0].text;
    const context = await lab.browser.newContext();
    const page = await context.newPage();
    await page.goto(`${lab.url}index.html`);
    assert.deepEqual(await pressed(page), ['ru']);
    await page.click('#language [data-lang="en"]');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.match(await page.locator('main > p').first().textContent(), /^Four teaching programs/);
    assert.equal(await page.getAttribute('img[src^="frames/videoamp"]', 'src'), 'frames/videoamp-en.png');

    // Another page of the site, without ?lang=: English from the browser's storage.
    await page.click('a[href="videoamp.html"] >> nth=0');
    assert.equal(await settled(page), 'waiting-line');
    assert.equal(await screenText(page), firstEnglish);
    await page.reload();
    assert.equal(await settled(page), 'waiting-line');
    assert.equal(await screenText(page), firstEnglish, 'a reload keeps the language');

    // The address wins over the storage, and is remembered in its turn.
    await page.goto(`${lab.url}videoamp.html?lang=ru`);
    assert.equal(await settled(page), 'waiting-line');
    assert.equal(await screenText(page), first);
    await page.goto(`${lab.url}videoamp.html`);
    assert.equal(await settled(page), 'waiting-line');
    assert.equal(await screenText(page), first);
    await context.close();
  });
});
