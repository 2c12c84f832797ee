// The page inside a course's learning system, as the packages of scripts/package-scorm.sh put it
// there: a test page plays the system with a real SCORM runtime of the system's side (npm's
// scorm-again, its Scorm12API and Scorm2004API, committing to an address of this test's server)
// and shows the package's launch page in a frame of 1000x600, served from the same place. For
// both editions: the learner's name reaches the page; after every answer cmi.suspend_data holds the
// session's log, which replays to the screen shown; a fresh browser given what the system kept
// continues the session to the same end as the example session, and the system hears that the
// session began, ended normally, its time and how it was left; a log longer than the system keeps,
// and a system that fails to commit, are said and lose no key.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { inflateSync } from 'node:zlib';
import { courseSystemSite, decodePng, launchBrowser, nativeRun, root, sessionKeys, until } from './support.mjs';

// How each edition names what the test reads of the system's data (scorm-again's cmi object as it
// commits it), and what it says of the learner and of a resumed attempt.
const EDITIONS = {
  '1.2': {
    api: 'API', runtime: 'Scorm12API', program: 'pushpull', limit: 4096,
    learner: { core: { student_id: 'ivanov', student_name: 'Иванов, Иван' } },
    id: 'ivanov', name: 'Иванов, Иван',
    status: (cmi) => cmi.core.lesson_status,
    exit: (cmi) => cmi.core.exit,
    time: (cmi) => cmi.core.session_time,
    timeFormat: /^\d{2,4}:[0-5]\d:[0-5]\d(\.\d{1,2})?$/,
    normalExit: '',
    // What the system hands the next attempt's session: what it kept, entered as a resumption.
    resumed: (cmi) => ({
      suspend_data: cmi.suspend_data,
      core: { student_id: cmi.core.student_id, student_name: cmi.core.student_name, lesson_status: cmi.core.lesson_status, entry: 'resume' },
    }),
  },
  2004: {
    api: 'API_1484_11', runtime: 'Scorm2004API', program: 'secamcoder', limit: 64000,
    learner: { learner_id: 'petrova', learner_name: 'Петрова, Анна' },
    id: 'petrova', name: 'Петрова, Анна',
    status: (cmi) => cmi.completion_status,
    exit: (cmi) => cmi.exit,
    time: (cmi) => cmi.session_time,
    timeFormat: /^PT(\d+H)?(\d+M)?(\d+(\.\d{1,2})?S)?$/,
    normalExit: 'normal',
    resumed: (cmi) => ({
      suspend_data: cmi.suspend_data, learner_id: cmi.learner_id, learner_name: cmi.learner_name,
      completion_status: cmi.completion_status, entry: 'resume',
    }),
  },
};

function run(command, args) {
  const result = spawnSync(command, args, { encoding: 'utf8', maxBuffer: 64 << 20 });
  if (result.error) throw result.error;
  assert.equal(result.status, 0, `${command} ${args.join(' ')}:\n${result.stdout}${result.stderr}`);
}

// The key log that a compact form holds (<program>.z<base64url of the zlib stream>), decoded here
// with Node's zlib.
function logOf(compact, program) {
  assert.ok(compact.startsWith(`${program}.z`), `a compact log of ${program}: ${compact.slice(0, 40)}`);
  return inflateSync(Buffer.from(compact.slice(program.length + 2), 'base64url')).toString('latin1');
}

const work = mkdtempSync(join(tmpdir(), 'tvlab-course-'));
let browser;
let served;
// The commits each test's system made ({ cmi } as scorm-again sends it), by the test's name, and
// the tests whose system fails to commit for now.
let commits;
let failing;
before(async () => {
  run(join(root, 'scripts/package-scorm.sh'), [join(work, 'out')]);
  const system = join(work, 'system');
  mkdirSync(system);
  // The course's package of each edition, with every program.
  for (const version of Object.keys(EDITIONS)) {
    run('unzip', ['-q', join(work, 'out', `tvlab-scorm${version.replace('.', '')}.zip`), '-d', join(system, version)]);
  }
  ({ served, commits, failing } = await courseSystemSite(system));
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  served?.server.close();
  rmSync(work, { recursive: true, force: true });
});

// The system's page in a browser context of its own (or `context`), its activity, the program's
// page, started with `data`; gives the page and the activity's frame once the program waits for
// input. `beforehand` runs in the system's page first.
async function openSystem(version, name, data, { context = null, program = EDITIONS[version].program, beforehand = () => {} } = {}) {
  context ??= await browser.newContext({ acceptDownloads: true, viewport: { width: 1100, height: 700 } });
  await context.addInitScript(() => {
    // Every notice the activity's page said, in order.
    window.noticesSaid = [];
    document.addEventListener('DOMContentLoaded', () => {
      const notice = document.getElementById('session-notice');
      if (!notice) return;
      new MutationObserver(() => {
        if (notice.textContent) window.noticesSaid.push(notice.textContent);
      }).observe(notice, { childList: true, characterData: true, subtree: true });
    });
  });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(`${served.url}system.html`);
  await page.evaluate(beforehand, program);
  await page.evaluate(([v, d, c, l]) => window.start(v, d, c, l),
    [version, data, `/commit/${encodeURIComponent(name)}`, `${version}/${program}.html`]);
  await page.waitForFunction(() => document.getElementById('activity').contentDocument?.body?.dataset.program);
  const frame = page.frame({ url: new RegExp(`/${program}\\.html`) });
  await settled(frame);
  return { context, page, frame };
}

const stateOf = (frame) => frame.evaluate(() => document.body.dataset.state);
async function settled(frame) {
  await frame.waitForFunction(() => document.body.dataset.state !== 'running' && !('replaying' in document.body.dataset), null, { timeout: 60000 });
  return stateOf(frame);
}
const screenText = (frame) => frame.locator('#screen-text').textContent();
const press = (page, key) => page.keyboard.press(key === '\n' ? 'Enter' : key === '\b' ? 'Backspace' : key);

// The system's data as last committed, or undefined.
const lastCommit = (name) => commits.get(name)?.at(-1)?.cmi;

// Types the next answer of `keys` from `at`: a line (its keys and ENTER), or one key at a key
// wait. Gives where the keys go on, or null where the program has ended.
async function typeAnswer(page, frame, keys, at) {
  const state = await settled(frame);
  if (state === 'ended') return null;
  if (state === 'waiting-key') {
    await press(page, keys[at++]);
  } else {
    for (let key = ''; key !== '\n';) {
      key = keys[at++];
      await press(page, key);
    }
  }
  return at;
}

// Types `keys` from `at` answer by answer until `count` answers are given (or the program ends);
// after each the system holds the log so far, which replays to the screen the page shows.
async function typeAnswers(page, frame, program, name, keys, at, count) {
  for (let given = 0; given < count && at < keys.length; ++given) {
    const next = await typeAnswer(page, frame, keys, at);
    if (next === null) break;
    at = next;
    const typed = keys.slice(0, at);
    await until(() => lastCommit(name) && logOf(lastCommit(name).suspend_data, program) === typed, `the log of ${at} keys in cmi.suspend_data`);
    if (await settled(frame) !== 'ended') {
      assert.equal(await screenText(frame), nativeRun(program, typed).frames.at(-1).text, `the screen after ${at} keys`);
    }
  }
  return at;
}

// What a button of the page downloads (in the frame's compact header it is behind "Меню").
async function savedFrom(page, frame, button) {
  const [file] = await Promise.all([page.waitForEvent('download'), frame.evaluate((id) => document.querySelector(id).click(), button)]);
  return readFileSync(await file.path());
}

// The activity is left (the system shows another page in its frame): the commit of its end.
async function leave(page, name) {
  const before = commits.get(name)?.length ?? 0;
  await page.evaluate(() => { document.getElementById('activity').src = 'about:blank'; });
  await until(() => (commits.get(name)?.length ?? 0) > before, 'the commit of leaving');
  return lastCommit(name);
}

describe('the page inside a course system', { concurrency: true }, () => {
  for (const [version, edition] of Object.entries(EDITIONS)) {
    test(`SCORM ${version}: the session kept in the system after every answer continues in a fresh browser to the example session's end`,
      { timeout: 240000 }, async () => {
        const name = `session ${version}`;
        const { program } = edition;
        const keys = sessionKeys(program);
        const native = nativeRun(program, keys);

        // The browser keeps a session of the program from outside the system: not offered inside.
        const first = await openSystem(version, name, edition.learner, {
          beforehand: (p) => localStorage.setItem(`tvlab.session.${p}.00000000000000aa`, JSON.stringify({ keys: '3\n', ended: false, at: 1, answers: 1 })),
        });
        // What the page read of the system: the learner's name for the report's head.
        assert.deepEqual(await first.frame.evaluate(() => window.tvlabCourseSystem),
          { version, learnerName: edition.name, learnerId: edition.id, mode: 'normal' });
        // The report's form names the student so (the button behind the compact header's menu).
        if (await first.frame.isVisible('#menu-toggle')) await first.frame.click('#menu-toggle');
        await first.frame.click('#save-report');
        await first.frame.waitForSelector('#report-form[open]');
        assert.equal(await first.frame.inputValue('#report-student'), edition.name);
        await first.frame.click('#report-form-cancel');
        assert.equal(await first.frame.isVisible('#continue'), false);
        assert.equal(await screenText(first.frame), native.frames[0].text);

        // Half the session's answers, each kept; then the page is left, to be resumed.
        const at = await typeAnswers(first.page, first.frame, program, name, keys, 0, Math.floor(keys.split('\n').length / 2));
        assert.equal(edition.status(lastCommit(name)), 'incomplete');
        const left = await leave(first.page, name);
        assert.equal(edition.exit(left), 'suspend');
        assert.match(edition.time(left), edition.timeFormat);
        assert.equal(logOf(left.suspend_data, program), keys.slice(0, at));
        assert.deepEqual(first.page.errors, []);
        await first.context.close();

        // Another computer: a fresh browser given what the system kept opens at the same screen
        // and goes on to the example session's end.
        const second = await openSystem(version, name, edition.resumed(left));
        const halfway = nativeRun(program, keys.slice(0, at)).frames.at(-1);
        const shown = decodePng(await savedFrom(second.page, second.frame, '#save-frame'));
        assert.equal(await screenText(second.frame), halfway.text);
        assert.ok(shown.pixels.equals(halfway.pixels), 'the pixels of the native snapshot');
        assert.equal(await typeAnswers(second.page, second.frame, program, name, keys, at, Infinity), keys.length);
        assert.equal(await settled(second.frame), 'ended');
        assert.equal(await second.frame.evaluate(() => document.body.dataset.status), '0');
        assert.ok((await savedFrom(second.page, second.frame, '#save-text')).equals(native.transcript), 'the session text of the whole session');
        await until(() => edition.status(lastCommit(name)) === 'completed', 'completed');
        const ended = await leave(second.page, name);
        assert.equal(edition.exit(ended), edition.normalExit);
        assert.equal(edition.status(ended), 'completed');
        assert.equal(logOf(ended.suspend_data, program), keys);
        assert.deepEqual(second.page.errors, []);
        await second.context.close();
      });

    test(`SCORM ${version}: a log longer than the system keeps is kept in the browser, said once, and nothing is lost`,
      { timeout: 240000 }, async () => {
        const name = `long ${version}`;
        const program = 'pushpull';
        // A line of keys that no compression makes shorter than the edition's limit (the line
        // input keeps 255 of them, but every key is one the program took), its ENTER, an answer:
        // letters, or any of the keys' codes, drawn from SHA-256 counter blocks.
        const alphabet = version === '1.2' ? 'abcdefghijklmnopqrstuvwxyz'
          : Array.from({ length: 224 }, (_, i) => String.fromCharCode(32 + i)).filter((c) => c !== '\x7f').join('');
        const random = Buffer.concat(Array.from({ length: 2000 }, (_, i) => createHash('sha256').update(String(i)).digest()));
        const line = Array.from(random.subarray(0, version === '1.2' ? 8000 : 60000), (b) => alphabet[b % alphabet.length]).join('');
        const file = join(work, `long-${version}.txt`);
        writeFileSync(file, `${line}\n`, 'latin1');
        const typed = `${line}\n3\n`;

        const first = await openSystem(version, name, edition.learner, { program });
        await first.frame.setInputFiles('#open-keys', file);
        await settled(first.frame);
        for (const key of '3\n') await press(first.page, key);
        await settled(first.frame);
        await first.frame.waitForFunction(() => document.getElementById('session-notice').textContent !== '');
        assert.match(await first.frame.locator('#session-notice').textContent(),
          new RegExp(`^Сеанс длиннее, чем система курса может сохранить \\(\\d+ знаков, а она хранит не больше ${edition.limit}\\)`));
        assert.equal((await first.frame.evaluate(() => window.noticesSaid)).filter((n) => /система курса/i.test(n)).length, 1, 'said once');
        // The system heard that the session began, and got no log longer than it keeps.
        await until(() => lastCommit(name) && edition.status(lastCommit(name)) === 'incomplete', 'incomplete');
        for (const c of commits.get(name)) assert.ok(c.cmi.suspend_data.length <= edition.limit);
        // The browser keeps the whole log, as the learner's.
        const kept = await first.frame.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('tvlab.session.'))
          .map((k) => JSON.parse(localStorage.getItem(k))));
        assert.deepEqual(kept.map((k) => [k.keys, k.learner]), [[typed, edition.id]]);

        // The system's page opened again in this browser: the session goes on where it was.
        const left = await leave(first.page, name);
        assert.equal(edition.exit(left), 'suspend');
        await first.page.goto('about:blank');
        const again = await openSystem(version, name, edition.resumed(left), { context: first.context, program });
        assert.equal(await screenText(again.frame), nativeRun(program, typed).frames.at(-1).text);
        assert.deepEqual([...first.page.errors, ...again.page.errors], []);
        await first.context.close();
      });

    test(`SCORM ${version}: a commit that fails is said once, and the next answer keeps every key`, { timeout: 120000 }, async () => {
      const name = `failing ${version}`;
      const { program } = edition;
      const keys = sessionKeys(program);
      const { context, page, frame } = await openSystem(version, name, edition.learner);
      let at = await typeAnswers(page, frame, program, name, keys, 0, 1);
      failing.add(name);
      for (let i = 0; i < 3; ++i) at = await typeAnswer(page, frame, keys, at);
      await settled(frame);
      assert.match(await frame.locator('#session-notice').textContent(), /^Система курса не сохранила сеанс \(ошибка 101: General Exception\)/);
      assert.equal((await frame.evaluate(() => window.noticesSaid)).filter((n) => /система курса/i.test(n)).length, 1, 'said once');
      failing.delete(name);
      at = await typeAnswers(page, frame, program, name, keys, at, 1);
      assert.equal(logOf(lastCommit(name).suspend_data, program), keys.slice(0, at), 'every key, those of the answers that failed too');
      assert.equal(await frame.isVisible('#session-notice'), false, 'the notice goes once the system keeps the session again');
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }
});
