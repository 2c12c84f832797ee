// Each program's example session typed into its page: the frames, the text mirror and the saved
// session text against the native program's snapshots and transcript of the same session; then
// the program is started again.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  assertSameFrames, download, browserAndSite, nativeRun, sessionKeys, settled, typeSession,
} from './support.mjs';
import { programs } from '../programs.mjs';

const lab = browserAndSite();

describe('example sessions', { concurrency: true }, () => {
  for (const program of programs) {
    test(program, { timeout: 240000 }, async () => {
      const keys = sessionKeys(program);
      const native = nativeRun(program, keys);
      assert.equal(native.status, 0, 'the native session ends normally');

      const page = await lab.browser.newPage({ acceptDownloads: true, viewport: { width: 960, height: 760 } });
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      await page.goto(`${lab.url}${program}.html`);
      const run = await typeSession(page, keys);
      assert.equal(run.state, 'ended');
      assert.equal(run.typed, keys.length, 'the whole session is typed');
      assert.equal(await page.evaluate(() => document.body.dataset.status), String(native.status));

      // Saved as the snapshots are: 640x350, 4-bit indices into the same 16 colours.
      for (const f of run.frames) {
        assert.deepEqual([f.width, f.height, f.depth, f.colourType], [640, 350, 4, 3]);
        assert.ok(f.palette.equals(native.frames[0].palette), 'the palette of the snapshots');
      }
      assertSameFrames(run.frames, native.frames);
      const text = await download(page, '#save-text');
      assert.ok(text.equals(native.transcript), 'the saved session text is the stream transcript');

      // Started again after the end: the first frame, waiting for input.
      await page.click('#restart');
      const again = await settled(page);
      assert.match(again, /^waiting-/);
      assert.equal(await page.evaluate(() => document.body.dataset.status), undefined);
      assert.equal(await page.locator('#screen-text').textContent(), native.frames[0].text);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
});
