// Sessions that last, on the page of one tvlab program (./main.js makes one with createSessions).
//
// What a session shows is a function of the keys typed (no program polls the keyboard or reads
// the clock to decide anything), so the page keeps each program's session as its key log: the bytes
// of an example session file, a byte a key and a line feed as ENTER. The program gets the log to
// replay when it starts (ProgramRuntime.keyLog, ./runtime.js) and replays it itself, as the native
// programs do with --keys (services/core/key_log.h): log keys first, no waits, one painting at the
// end. The same key log device keeps the session's keys, replayed and typed, and where each answer
// ended; the program tells the page the log as it keeps it (the `session` event, ./events.js), with
// the length of the log without its last answer, which "Шаг назад" replays.
//
// The log goes into the browser's storage as keys are typed, with when the session began (its first
// key, for the report's head: page.sessions.began()), and nowhere else: each tab's (or
// frame's) session under its own id (./kept-sessions.js), so that two tabs keep two sessions. On
// opening the page again, the tab's unfinished session, or in a new tab the unfinished sessions of
// the others, the one typed last first, are offered ("Продолжить сеанс", and a list to choose from
// where there are several) before anything starts. A restart begins a new session, but the kept
// one stays until a key of the new one is typed. "Шаг назад" replays the log without its last
// answer; "Ссылка на сеанс" puts the log in an address's fragment (#keys=<program>.z<base64url of
// its zlib stream>, which carries a checksum, or .r<base64url of the bytes> where the browser
// cannot compress); "Сохранить ввод" and "Открыть ввод" save and open it as <program>-keys.txt,
// the file the native --keys and standard input read.
//
// Inside a course's learning system (./course-system.js) the session is the attempt's: its log, in
// the address's compact form (<program>.z...), is kept in the system's cmi.suspend_data after every
// answer, and the page opens at once where it was, on whatever computer the learner logs in from.
// The system also hears that the session began (incomplete), that the program ended normally
// (completed), its time, the score of the assignment where there is one (./assignment.js, when it
// changes, at a wait after a key was typed), and on leaving whether it is to be resumed. A log
// longer than the system keeps, or one it fails to take, is kept in the browser too (marked as the
// learner's) until the system takes it again; the browser's other sessions are not offered there.
//
// Automation ids: #continue, #step-back, #share-link, #save-keys and #open-keys-button (the header's
// buttons, ./controls/sessions.js), #kept-sessions (the list of the sessions offered, where there
// are several), #share-address (the address just made), #open-keys (the file input the button
// opens), #session-notice; <body data-replaying> while a replay runs, and data-state="choosing"
// while the page waits for the choice between continuing and a new start.
import { KEY_LOG_LIMIT } from '../generated/facts.js';
import { downloadBlob } from './download.js';
import { openKeptSessions } from './kept-sessions.js';
import { pageLanguage, say as words } from './texts.js';

// The page's parts that the session uses (./main.js): page.program, page.start(log) (the program
// anew with the key log, a Uint8Array, replayed), page.on(event, handler) for 'start', 'session',
// 'replay-ended', 'log-refused' and 'ended', page.focusScreen(), page.choosing(), and
// page.courseSystem, the course system's connection (./course-system.js) or null. `refusal` is
// the course system's refusal to start, where it refused (a CourseSystemError).
export function createSessions(page, { refusal = null } = {}) {
  const ADDRESS_LIMIT = 8000;  // characters an address may take to travel by mail and chat
  const system = page.courseSystem || null;
  const learner = system ? system.learnerId || system.learnerName || '-' : '';
  const fragmentStart = `#keys=${page.program}.`;
  const byId = (id) => document.getElementById(id);
  const shareAddress = byId('share-address');
  const openInput = byId('open-keys');
  const notice = byId('session-notice');
  // The header's buttons and the list of sessions, handed over as ./controls/sessions.js makes them.
  const buttons = {};

  // A notice that stands (storage that keeps nothing, a course system that does not keep the
  // session) is said again when the program starts anew; the others go then.
  let standing = '';
  function say(what) {
    notice.textContent = what;
    notice.hidden = !what;
  }
  function stand(what) {
    standing = what;
    say(what);
  }

  // ---- the browser's storage ----------------------------------------------------------------------
  // A private window or a browser that refuses storage leaves the page working: the session is
  // then not kept, and the page says so once.
  let store = null;  // ./kept-sessions.js, once open()
  let storageRefused = false;
  function storageFailed() {
    if (storageRefused) return;
    storageRefused = true;
    stand(words('notKept'));
  }

  const bytesOf = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0) & 255);
  // The bytes as the characters of their codes, a piece at a time (a call takes only so many).
  function textOf(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.slice(i, i + 8192));
    return text;
  }
  const startsWith = (keys, start) => start.length <= keys.length && start.every((b, i) => keys[i] === b);

  // A session continued from another tab's is written once this tab has taken it over
  // (./kept-sessions.js take(), which asks the browser's locks); the program runs meanwhile.
  let taking = Promise.resolve();
  function takeOver(id) {
    taking = taking.then(() => store.take(id));
  }
  function keepInBrowser(s) {
    if (!store || !store.available) return storageFailed();
    const record = { keys: textOf(s.keys), ended: s.ended, answers: s.answers, learner, began: s.began || '' };
    taking = taking.then(() => {
      try {
        store.write(record);
      } catch {
        storageFailed();
      }
    });
    return undefined;
  }

  // ---- what is kept, and offered --------------------------------------------------------------
  // A kept session: { id, keys (a Uint8Array), ended, at, answers }; id is a tab's
  // (./kept-sessions.js), or 'system' for the attempt's log that the course system keeps.
  let systemKept = null;  // the course system's, once read: { keys, ended }

  function kept() {
    const slots = store ? store.all().filter((k) => k.learner === learner)
      .map((k) => ({ ...k, keys: bytesOf(k.keys) })) : [];
    if (!system) {
      // Outside a system: this tab's own first (a reload continues it), then the one typed last.
      return [...slots.filter((k) => k.id === store.own), ...slots.filter((k) => k.id !== store.own)];
    }
    // In a system: a log kept in the browser because the system could not take it is the
    // system's carried on, and comes first; then the system's own.
    const inSystem = systemKept && systemKept.keys.length > 0 ? { id: 'system', at: Infinity, answers: null, ...systemKept } : null;
    const carried = slots.filter((k) => !inSystem || startsWith(k.keys, inSystem.keys));
    return [...carried, ...(inSystem && carried.length === 0 ? [inSystem] : []), ...slots.filter((k) => !carried.includes(k))];
  }

  // The kept sessions to offer: unfinished, and not the one on the screen, which is the one it
  // continued and, once it is kept, where it is kept.
  let offers = [];
  function onScreen(k) {
    if (!session) return false;
    if (k.id === session.from) return true;
    return session.adopted && (k.id === 'system' || (store && k.id === store.own));
  }
  function refreshOffers() {
    offers = kept().filter((k) => !k.ended && k.keys.length > 0 && !onScreen(k));
  }

  // ---- the session on the page --------------------------------------------------------------------
  // keys: the keys the program took, as a log (a Uint8Array); back: the length of the log without
  // its last answer; answers: how many were given; all as the program keeps them (its `session`
  // event, ./events.js). A session is the kept one (adopted) once it continues a kept one or a key
  // of it is typed; `from` is the kept session it continues. It also keeps when it began, its first
  // key, for the report's head (began: the local time, ISO 8601 with its offset; '' where it is not
  // known, a log from a link, a file or a course system; null for a new session until its first key).
  let session = null;
  let next = null;  // how the session that starts next begins: its adoption, origin, source, beginning

  function begin(log, { adopted = false, origin = '', from = null, began = log.length ? '' : null } = {}) {
    next = { adopted, origin, from, began };
    page.start(log);
  }

  // The clock, read for the report's head only: nothing in a session depends on it.
  function timeNow() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    const offset = -now.getTimezoneOffset();
    const zone = `${offset < 0 ? '-' : '+'}${two(Math.floor(Math.abs(offset) / 60))}:${two(Math.abs(offset) % 60)}`;
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}T${two(now.getHours())}:`
      + `${two(now.getMinutes())}:${two(now.getSeconds())}${zone}`;
  }

  // Every start of the program begins a session: one that begin() asked for, or a new one (the
  // restart button, a start after the end).
  page.on('start', (runtime) => {
    const { adopted, origin, from, began } = next || { adopted: false, origin: '', from: null, began: null };
    next = null;
    session = {
      keys: new Uint8Array(0), back: 0, answers: 0, ended: false, adopted, origin, from, began,
      replaying: runtime.replaying, typed: false, toSystem: null, packed: null, inBrowser: false,
    };
    shareAddress.hidden = true;
    say(standing);
    if (origin !== 'link' && location.hash.startsWith('#keys=')) history.replaceState(null, '', location.pathname + location.search);
    refreshOffers();
    update();
  });

  function update() {
    const choosing = session === null;
    const empty = choosing || session.keys.length === 0;
    if (buttons.continue) buttons.continue.hidden = offers.length === 0;
    if (buttons.list) showList();
    if (buttons.stepBack) buttons.stepBack.disabled = choosing || session.replaying || session.answers === 0;
    if (buttons.share) buttons.share.disabled = empty;
    if (buttons.save) buttons.save.disabled = empty;
  }

  // Where several sessions are offered, the list says which "Продолжить сеанс" continues: each
  // by when its last key was typed and its answers.
  let listed = '';
  function showList() {
    const list = buttons.list;
    list.hidden = offers.length < 2;
    const language = pageLanguage();
    const signature = JSON.stringify([language, offers.map((k) => [k.id, k.at, k.answers])]);
    if (signature === listed) return;
    listed = signature;
    const chosen = list.value;
    const when = new Intl.DateTimeFormat(language === 'en' ? 'en-GB' : 'ru-RU', { dateStyle: 'short', timeStyle: 'short' });
    list.replaceChildren(...offers.map((k) => {
      const option = document.createElement('option');
      option.value = k.id;
      const at = k.at > 0 && Number.isFinite(k.at) ? when.format(new Date(k.at)) : words('keptEarlier');
      option.textContent = k.answers === null ? at : words('keptSession', { when: at, answers: k.answers });
      return option;
    }));
    if (offers.some((k) => k.id === chosen)) list.value = chosen;
  }

  // Another tab kept a session: what is offered here follows.
  window.addEventListener('storage', (event) => {
    if (event.key !== null && !event.key.startsWith(`tvlab.session.${page.program}`)) return;
    refreshOffers();
    update();
  });

  // ---- the address of a session ---------------------------------------------------------------
  function base64url(bytes) {
    return btoa(textOf(bytes)).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
  }
  function fromBase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('damaged');
    return bytesOf(atob(text.replaceAll('-', '+').replaceAll('_', '/')));
  }

  async function through(stream, bytes, limit) {
    const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
    const chunks = [];
    let total = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > limit) {  // a log longer than any replayed: no need to unpack the rest
        reader.cancel().catch(() => {});
        throw new Error('too long');
      }
      chunks.push(value);
    }
    const out = new Uint8Array(total);
    let at = 0;
    for (const c of chunks) {
      out.set(c, at);
      at += c.length;
    }
    return out;
  }

  // The log in its compact form, <program>.z<base64url of its zlib stream> (or .r<base64url of the
  // bytes> where the browser cannot compress): the fragment of its address after #keys=, and what
  // a course system keeps.
  const rawForm = (keys) => `${page.program}.r${base64url(keys)}`;
  async function compactForm(keys) {
    const bytes = Uint8Array.from(keys);
    if (typeof CompressionStream !== 'function') return rawForm(bytes);
    return `${page.program}.z${base64url(await through(new CompressionStream('deflate'), bytes, Infinity))}`;
  }

  async function addressOf(keys) {
    return `${location.href.split('#')[0]}#keys=${await compactForm(keys)}`;
  }

  // The log of a fragment; throws an Error whose message says what is wrong with it.
  async function logOfFragment(fragment) {
    if (!fragment.startsWith(fragmentStart)) {
      const other = /^#keys=([a-z]+)\./.exec(fragment);
      throw new Error(other ? `other:${other[1]}` : 'damaged');
    }
    const packed = fragment.slice(fragmentStart.length);
    if (packed[0] === 'r') return fromBase64url(packed.slice(1));
    if (packed[0] !== 'z') throw new Error('damaged');
    if (typeof DecompressionStream !== 'function') throw new Error('unreadable');
    try {
      return await through(new DecompressionStream('deflate'), fromBase64url(packed.slice(1)), KEY_LOG_LIMIT);
    } catch (error) {
      throw new Error(error.message === 'too long' ? 'too long' : 'damaged');
    }
  }

  function linkProblem(what) {
    if (what.startsWith('other:')) return words('linkOfOther', { other: what.slice(6), program: page.program });
    if (what === 'too long') return words('linkTooLong', { limit: KEY_LOG_LIMIT });
    if (what === 'unreadable') return words('linkUnreadable');
    return words('linkDamaged');
  }

  async function share() {
    if (!session || session.keys.length === 0) return;
    const keys = session.keys.slice();
    const address = await addressOf(keys);
    if (address.length > ADDRESS_LIMIT) {
      shareAddress.hidden = true;
      say(words('tooLongForAddress', { n: address.length, limit: ADDRESS_LIMIT }));
      return;
    }
    shareAddress.value = address;
    shareAddress.hidden = false;
    shareAddress.select();
    try {
      await navigator.clipboard.writeText(address);
      say(words('copied'));
    } catch {
      say(words('copyByHand'));
    }
  }

  // ---- the course system ------------------------------------------------------------------------
  // What the system is told goes in order, each after the one before: `when` is 'key' (a key
  // typed), 'answer' (an answer given, or the session's first key) or 'end' (the program ended,
  // with its status).
  let toSystem = Promise.resolve();
  let systemProblem = '';  // the notice of the last call that failed, while the system fails
  // The assignment's score as the system was last told it, and the one to tell it: { score, passed }.
  let scoreTold = null;
  let scoreNow = null;
  const scoreKey = (s) => (s ? `${s.score}/${s.passed}` : '');
  function tellSystem(s, when, status = null) {
    const snapshot = { keys: Uint8Array.from(s.keys), ended: s.ended, first: !s.toSystem };
    s.toSystem = true;
    toSystem = toSystem.then(() => systemKeeps(s, snapshot, when, status)).catch((error) => console.error(error));
  }
  async function systemKeeps(s, { keys, ended, first }, when, status) {
    const packed = await compactForm(keys);
    s.packed = { length: keys.length, text: packed };
    if (s.inBrowser) keepInBrowser(s);
    if (when === 'key' && !first) return;
    const values = {};
    if (first) values.completion = system.startedSession() ?? undefined;
    if (when === 'end' && status === 0) values.completion = system.endedSession() ?? undefined;
    const fits = packed.length <= system.suspendLimit;
    if (fits) values.suspendData = packed;
    const failure = recordWithScore(values);
    if (s !== session) return;
    if (!fits || failure) {
      // Kept in the browser as outside a system, from now on at every key, until the system takes it.
      if (!s.inBrowser) {
        s.inBrowser = true;
        keepInBrowser(s);
      }
      const problem = !fits
        ? words('systemTooLong', { n: packed.length, limit: system.suspendLimit })
        : words('systemFailed', { why: failure.message });
      const kind = fits ? 'failed' : 'long';
      if (systemProblem !== kind) {
        systemProblem = kind;
        stand(problem);
      }
      return;
    }
    systemKept = { keys, ended };
    if (s.inBrowser) {
      s.inBrowser = false;
      taking = taking.then(() => store.forget());
    }
    if (systemProblem) {
      systemProblem = '';
      if (notice.textContent === standing) say('');
      standing = storageRefused ? words('notKept') : '';
    }
  }

  // Records `values` with the score where the system has not taken it yet; the failure, or null.
  function recordWithScore(values) {
    const score = scoreNow;
    const newScore = score && scoreKey(score) !== scoreKey(scoreTold);
    try {
      system.record(newScore ? { ...values, ...system.scoreValues(score) } : values);
    } catch (error) {
      return error;
    }
    if (newScore) scoreTold = score;
    return null;
  }
  // The score changed at a wait: told at once, where a key of the session was typed (a session
  // only opened, or replayed in review, tells the system nothing new).
  function scoreChanged() {
    const s = session;
    toSystem = toSystem.then(() => {
      if (!scoreNow || scoreKey(scoreNow) === scoreKey(scoreTold) || s !== session) return;
      const failure = recordWithScore({});
      if (!failure) return;
      if (systemProblem !== 'failed') {
        systemProblem = 'failed';
        stand(words('systemFailed', { why: failure.message }));
      }
    }).catch((error) => console.error(error));
  }

  // Leaving the page: the log as it is now (the compact form made at the last key, or the bytes'
  // own form where that is not made yet and fits), and whether it is to be resumed.
  function leaveSystem() {
    if (!system || system.terminated) return;
    let suspendData;
    let ended = systemKept ? systemKept.ended : false;
    if (session && session.adopted && session.typed) {
      ended = session.ended;
      const packed = session.packed && session.packed.length === session.keys.length ? session.packed.text : rawForm(session.keys);
      if (packed.length <= system.suspendLimit) suspendData = packed;
      else if (session.packed && session.packed.text.length <= system.suspendLimit) suspendData = session.packed.text;
    }
    system.leave({ suspendData, ended });
  }
  if (system) {
    window.addEventListener('pagehide', leaveSystem);
    // Back from the browser's page cache, the page talks to the system anew.
    window.addEventListener('pageshow', (event) => {
      if (event.persisted && system.terminated) location.reload();
    });
  }

  // ---- what the program tells (through the page's runtime) --------------------------------------
  function keep(s, when, status) {
    if (system) tellSystem(s, when, status);
    else keepInBrowser(s);
  }

  page.on('session', ({ keys, back, answers, typed }) => {
    if (!session) return;
    const answered = answers !== session.answers;
    Object.assign(session, { keys, back, answers });
    if (!typed) return;  // replayed keys only: the controls are brought up to date when the replay ends
    // A key typed: this session is the kept one from now on.
    session.typed = true;
    if (session.began === null) session.began = timeNow();
    if (!session.adopted) {
      session.adopted = true;
      if (session.origin === 'link') history.replaceState(null, '', location.pathname + location.search);
      refreshOffers();
    }
    keep(session, answered ? 'answer' : 'key');
    update();
  });
  page.on('replay-ended', ({ keysLeft }) => {
    if (!session) return;
    session.replaying = false;
    if (keysLeft > 0) say(words('keysLeft', { n: keysLeft }));
    update();
  });
  page.on('log-refused', ({ notice: why }) => {
    // A link the program refused is not the page's address any more.
    if (session && session.origin === 'link') history.replaceState(null, '', location.pathname + location.search);
    say(words('refused', { why }));
  });
  page.on('ended', (status) => {
    if (!session) return;
    session.ended = true;
    session.replaying = false;
    if (session.adopted) keep(session, 'end', status);
    update();
  });

  // ---- the controls -----------------------------------------------------------------------------
  openInput.addEventListener('change', async () => {
    const file = openInput.files && openInput.files[0];
    openInput.value = '';
    if (!file) return;
    // Beyond the limit one byte is enough for the program to refuse the file by its length.
    begin(new Uint8Array(await file.slice(0, KEY_LOG_LIMIT + 1).arrayBuffer()), { origin: 'file' });
    page.focusScreen();
  });

  // The page opened: a session's address replays it; in a course system the attempt's session
  // continues; elsewhere an unfinished kept session is offered before anything starts (the focus
  // on "Продолжить сеанс", so that a habitual ENTER continues it); else the program starts.
  async function openLink() {
    try {
      begin(await logOfFragment(location.hash), { origin: 'link' });
    } catch (error) {
      history.replaceState(null, '', location.pathname + location.search);
      begin(new Uint8Array(0));
      say(linkProblem(error.message));
    }
  }
  // A session's address pasted over the page's own changes only the fragment: it opens as well.
  window.addEventListener('hashchange', () => {
    if (location.hash.startsWith('#keys=')) openLink();
  });

  // The log the course system keeps for the attempt, or null; a log this page cannot read is said
  // and left, to be replaced at the first key.
  async function readSystemLog() {
    let text = '';
    try {
      text = system.keptLog();
    } catch (error) {
      stand(words('systemFailed', { why: error.message }));
      return null;
    }
    if (!text) return null;
    try {
      const keys = await logOfFragment(`#keys=${text}`);
      return { keys, ended: system.done };
    } catch {
      say(words('systemLogUnreadable'));
      return null;
    }
  }

  async function open() {
    store = await openKeptSessions(page.program, KEY_LOG_LIMIT);
    if (refusal) stand(words('systemRefused', { why: refusal.message }));
    if (!system && !store.available) storageFailed();
    if (system) systemKept = await readSystemLog();
    if (location.hash.startsWith('#keys=')) return openLink();
    if (system) {
      const [resumed] = kept();
      if (resumed && resumed.id !== 'system') takeOver(resumed.id);
      if (resumed) return begin(resumed.keys, { adopted: true, origin: 'system', from: resumed.id, began: resumed.began || '' });
      return begin(new Uint8Array(0));
    }
    refreshOffers();
    if (offers.length > 0) {
      update();
      page.choosing();
      say(words(offers.length > 1 ? 'offerSeveral' : 'offer'));
      if (buttons.continue) buttons.continue.focus();
      return undefined;
    }
    return begin(new Uint8Array(0));
  }

  return {
    // The assignment's score at a wait ({ score, passed }, ./assignment.js): inside a course system,
    // the system is told it once a key of the session was typed, and again whenever it changes.
    score(outcome) {
      if (!system || !outcome) return;
      scoreNow = { score: outcome.score, passed: outcome.passed };
      if (session && (session.typed || session.adopted)) scoreChanged();
    },
    // When the session on the screen began, for the report's head: ISO 8601, or '' where not known.
    began: () => (session && session.began) || '',
    open,
    // The header's buttons (./controls/sessions.js): `name` is continue, stepBack, share or save;
    // list is the list of the sessions offered.
    bind(name, element) {
      buttons[name] = element;
      update();
    },
    // "Продолжить сеанс": the kept session chosen in the list (else the first offered) replayed,
    // and this one from now on.
    continueKept() {
      const chosen = offers.find((k) => buttons.list && !buttons.list.hidden && k.id === buttons.list.value) || offers[0];
      if (chosen) {
        if (chosen.id !== 'system') takeOver(chosen.id);
        begin(chosen.keys, { adopted: true, from: chosen.id, began: chosen.began || '' });
      }
      page.focusScreen();
    },
    // "Шаг назад": the session without its last answer. The longer session stays the kept one
    // (offered to continue) until a key is typed after the step.
    stepBack() {
      if (session && session.answers > 0) begin(session.keys.slice(0, session.back), { began: session.began });
      page.focusScreen();
    },
    share,
    saveKeys() {
      if (session) downloadBlob(new Blob([Uint8Array.from(session.keys)], { type: 'text/plain' }), `${page.program}-keys.txt`);
      page.focusScreen();
    },
    openKeys() {
      openInput.click();
    },
    // A new session, the kept one staying offered until a key of the new one is typed.
    restartFresh() {
      begin(new Uint8Array(0));
      page.focusScreen();
    },
    // The program started again with the keys of this session replayed; the session stays what it
    // was (kept or not). For a change that needs a new start, such as another language.
    restartWithThisLog() {
      if (!session) return begin(new Uint8Array(0));
      return begin(Uint8Array.from(session.keys), { adopted: session.adopted, origin: session.origin, from: session.from, began: session.began });
    },
  };
}
