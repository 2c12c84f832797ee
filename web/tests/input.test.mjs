// No key lost: keys typed with the focus anywhere on the page, pasted text and text from an input
// method reach the program; a focused button keeps its own Enter. Screen readers are told each new
// line once.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browserAndSite, nativeRun, settled } from './support.mjs';

const lab = browserAndSite();

const mirror = (page) => page.locator('#screen-text').textContent();

test('keys typed with the focus on a header button, after Tab or on the page itself reach the program', async () => {
  const native = nativeRun('videoamp', '3\n1,0.6\n');
  const page = await lab.browser.newPage();
  await page.goto(`${lab.url}videoamp.html`);
  assert.equal(await settled(page), 'waiting-line');
  assert.equal(await page.evaluate(() => document.body.dataset.keyboard), 'screen', 'the screen shows it has the keyboard');
  await page.focus('#save-frame');
  await page.keyboard.type('3');
  await page.keyboard.press('Tab');  // the focus moves on along the header, to #save-text
  assert.equal(await page.evaluate(() => document.activeElement.id), 'save-text');
  await page.keyboard.press('Enter');  // a focused button's own Enter presses it
  assert.equal(await settled(page), 'waiting-line');
  assert.match(await mirror(page), /^\? 3$/m, 'the 3 typed on the header, the line not yet ended');
  await page.evaluate(() => document.activeElement.blur());  // the focus on the page's body
  await page.keyboard.press('NumpadEnter');
  assert.equal(await settled(page), 'waiting-line');
  assert.equal(await mirror(page), native.frames[1].text);
  await page.click('h1');
  await page.keyboard.type('1,0.6');
  await page.keyboard.press('Enter');
  assert.equal(await settled(page), 'waiting-line');
  assert.equal(await mirror(page), native.frames[2].text);
  await page.close();
});

test('pasted text and text from an input method are typed as keys, a line end as ENTER', async () => {
  const native = nativeRun('videoamp', '3\n1,0.6\n2,0.635\n');
  const context = await lab.browser.newContext({ permissions: ['clipboard-read', 'clipboard-write'] });
  const page = await context.newPage();
  await page.goto(`${lab.url}videoamp.html`);
  assert.equal(await settled(page), 'waiting-line');
  // Ctrl+V with two lines on the clipboard: both answers, each with its ENTER.
  await page.evaluate(() => navigator.clipboard.writeText('3\r\n1,0.6\r\n'));
  await page.keyboard.press('Control+V');
  await page.waitForFunction((text) => document.getElementById('screen-text').textContent === text, native.frames[2].text);
  // An input method or dictation hands over its text at once, without key events.
  await page.keyboard.insertText('2,0.635');
  await page.keyboard.press('Enter');
  assert.equal(await settled(page), 'waiting-line');
  assert.equal(await mirror(page), native.frames[3].text);
  await context.close();
});

test('a typed line is announced once: the question, then the next question, not every digit', async () => {
  const native = nativeRun('videoamp', '30\n3\n');
  const page = await lab.browser.newPage();
  await page.addInitScript(() => {
    window.announced = [];
    document.addEventListener('DOMContentLoaded', () => {
      const region = document.getElementById('announce');
      new MutationObserver(() => { if (region.textContent) window.announced.push(region.textContent); })
        .observe(region, { childList: true, characterData: true, subtree: true });
    });
  });
  await page.goto(`${lab.url}videoamp.html`);
  assert.equal(await settled(page), 'waiting-line');
  for (const key of ['3', '0', 'Backspace', 'Backspace', '3', '0', 'Enter', '3', 'Enter']) {
    await page.keyboard.press(key);
    await settled(page);
  }
  const announced = await page.evaluate(() => window.announced);
  const rows = (text) => text.split('\n').map((r) => r.trim()).filter((r) => r);
  assert.deepEqual(announced[0].split('\n'), rows(native.frames[0].text), 'the first screen, once');
  // After each ENTER the next question is said once: the rows that are new, without the answered
  // line, whose digits were not said one by one (nor again after they were rubbed out).
  assert.equal(announced.length, 3, JSON.stringify(announced));
  for (const i of [1, 2]) {
    const before = native.frames[i - 1].text.split('\n');
    const answered = before.findLastIndex((row) => row.trim());
    const news = native.frames[i].text.split('\n')
      .filter((row, r) => row.trim() && row !== before[r] && r !== answered).map((r) => r.trim());
    assert.equal(announced[i], news.join('\n'));
  }
  assert.ok(announced.join('').length < 400, `${announced.join('').length} characters said`);
  // The full text stays on the page for reading, outside any live region.
  assert.equal(await page.locator('#screen-text').getAttribute('aria-live'), null);
  assert.equal(await mirror(page), native.frames[2].text);
  await page.close();
});
