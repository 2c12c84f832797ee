// An assignment's package for a course system (scripts/package-scorm.sh --assignment FILE) in a
// system played by npm's scorm-again, as web/tests/course-system.test.mjs plays it: the package
// carries the file and its manifest launches the page with it; the page shows the assignment, and
// the system hears the score as the session reaches the goals. The fixture's goals on
// secamdecoder's example session (web/tests/assignment.test.mjs says why): 50 once the first
// residual modulation is on the screen, not passed; 75 at the end, which passes its mark of 70.
// SCORM 1.2 gets cmi.core.score.raw between .min 0 and .max 100; SCORM 2004 cmi.score.raw, .min,
// .max, cmi.score.scaled (the score / 100) and cmi.success_status.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { courseSystemSite, launchBrowser, root, sessionKeys, until } from './support.mjs';

const EDITIONS = {
  '1.2': {
    learner: { core: { student_id: 'ivanov', student_name: 'Иванов, Иван' } },
    score: (cmi) => ({ raw: cmi.core.score.raw, min: cmi.core.score.min, max: cmi.core.score.max }),
    expected: (score) => ({ raw: String(score), min: '0', max: '100' }),
  },
  2004: {
    learner: { learner_id: 'petrova', learner_name: 'Петрова, Анна' },
    score: (cmi) => ({ raw: cmi.score.raw, min: cmi.score.min, max: cmi.score.max, scaled: cmi.score.scaled, success: cmi.success_status }),
    expected: (score, passed) => ({ raw: String(score), min: '0', max: '100', scaled: String(score / 100), success: passed ? 'passed' : 'failed' }),
  },
};

function run(command, args) {
  const result = spawnSync(command, args, { encoding: 'utf8', maxBuffer: 64 << 20 });
  if (result.error) throw result.error;
  assert.equal(result.status, 0, `${command} ${args.join(' ')}:\n${result.stdout}${result.stderr}`);
  return result.stdout;
}

const work = mkdtempSync(join(tmpdir(), 'tvlab-assignment-course-'));
const fixture = join(root, 'web/tests/fixtures/secamdecoder-assignment.toml');
let browser;
let served;
let commits;
before(async () => {
  run(join(root, 'scripts/package-scorm.sh'), ['--assignment', fixture, join(work, 'out')]);
  const system = join(work, 'system');
  mkdirSync(system);
  for (const version of Object.keys(EDITIONS)) {
    run('unzip', ['-q', join(work, 'out', `secamdecoder-secamdecoder-assignment-scorm${version.replace('.', '')}.zip`), '-d', join(system, version)]);
  }
  ({ served, commits } = await courseSystemSite(system));
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  served?.server.close();
  rmSync(work, { recursive: true, force: true });
});

// The launch address as the system makes it: the sco's file and its item's parameters.
function launchOf(version) {
  const manifest = readFileSync(join(work, 'system', version, 'imsmanifest.xml'), 'utf8');
  const parameters = /<item [^>]*parameters="([^"]*)"/.exec(manifest);
  const href = /<resource [^>]*href="([^"]*)"/.exec(manifest);
  assert.ok(parameters && href, 'the item launches its sco with parameters');
  assert.match(manifest, /<file href="assignment\.toml"\/>/, 'the package lists the assignment');
  return `${version}/${href[1]}${parameters[1]}`;
}

describe('an assignment\'s package in a course system', { concurrency: true }, () => {
  for (const [version, edition] of Object.entries(EDITIONS)) {
    test(`SCORM ${version}: the page launched with the package's assignment tells the system its score`, { timeout: 240000 }, async () => {
      const name = `assignment ${version}`;
      const context = await browser.newContext({ viewport: { width: 1100, height: 700 } });
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      await page.goto(`${served.url}system.html`);
      await page.evaluate(([v, d, c, l]) => window.start(v, d, c, l), [version, edition.learner, `/commit/${encodeURIComponent(name)}`, launchOf(version)]);
      await page.waitForFunction(() => document.getElementById('activity').contentDocument?.body?.dataset.program);
      const frame = page.frame({ url: /\/secamdecoder\.html/ });
      const settled = async () => {
        await frame.waitForFunction(() => document.body.dataset.state !== 'running', null, { timeout: 60000 });
        return frame.evaluate(() => document.body.dataset.state);
      };
      await settled();
      await frame.waitForSelector('#assignment:not([hidden])');
      assert.equal(await frame.locator('#assignment-title').textContent(), 'Корректор ВЧ предыскажений');
      const last = () => commits.get(name)?.at(-1)?.cmi;
      const keys = sessionKeys('secamdecoder');
      let at = 0;
      for (; !(await frame.locator('#screen-text').textContent()).includes('остаточной модуляции= 0.022'); ++at) {
        await page.keyboard.press(keys[at] === '\n' ? 'Enter' : keys[at]);
        await settled();
      }
      await until(() => last() && edition.score(last()).raw === '50', 'the score of 50');
      assert.deepEqual(edition.score(last()), edition.expected(50, false));
      for (; at < keys.length; ++at) {
        if (await settled() === 'ended') break;
        await page.keyboard.press(keys[at] === '\n' ? 'Enter' : keys[at]);
      }
      assert.equal(await settled(), 'ended');
      await until(() => last() && edition.score(last()).raw === '75', 'the score of 75');
      assert.deepEqual(edition.score(last()), edition.expected(75, true));
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});
