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
// The log goes into the browser's storage as keys are typed, and nowhere else; beside it, when the
// session began (its first key), which the report's head shows (page.sessions.began()). On opening the page
// again, an unfinished session is offered ("Продолжить сеанс") before anything starts. A restart
// begins a new session, but the kept one stays until a key of the new one is typed. "Шаг назад"
// replays the log without its last answer; "Ссылка на сеанс" puts the log in an address's fragment
// (#keys=<program>.z<base64url of its zlib stream>, which carries a checksum, or .r<base64url of
// the bytes> where the browser cannot compress); "Сохранить ввод" and "Открыть ввод" save and open
// it as <program>-keys.txt, the file the native --keys and standard input read.
//
// Automation ids: #continue, #step-back, #share-link, #save-keys and #open-keys-button (the header's
// buttons, ./controls/sessions.js), #share-address (the address just made), #open-keys (the file
// input the button opens), #session-notice; <body data-replaying> while a replay runs, and
// data-state="choosing" while the page waits for the choice between continuing and a new start.
import { KEY_LOG_LIMIT } from '../generated/facts.js';
import { downloadBlob } from './download.js';
import { say as words } from './texts.js';

// The page's parts that the session uses (./main.js): page.program, page.start(log) (the program
// anew with the key log, a Uint8Array, replayed), page.on(event, handler) for 'start', 'session',
// 'replay-ended', 'log-refused' and 'ended', page.focusScreen(), page.choosing().
export function createSessions(page) {
  const ADDRESS_LIMIT = 8000;  // characters an address may take to travel by mail and chat
  const storageKey = `tvlab.session.${page.program}`;
  const beganKey = `${storageKey}.began`;  // when the kept session began, beside it
  const fragmentStart = `#keys=${page.program}.`;
  const byId = (id) => document.getElementById(id);
  const shareAddress = byId('share-address');
  const openInput = byId('open-keys');
  const notice = byId('session-notice');
  // The header's buttons, handed over as ./controls/sessions.js makes them.
  const buttons = {};

  function say(what) {
    notice.textContent = what;
    notice.hidden = !what;
  }

  // ---- storage ----------------------------------------------------------------------------------
  // A private window or a browser that refuses storage leaves the page working: the session is
  // then not kept, and the page says so once.
  let storage = null;
  try {
    storage = window.localStorage;
    storage.getItem(storageKey);
  } catch {
    storage = null;
  }
  let storageRefused = false;
  function storageFailed() {
    if (storageRefused) return;
    storageRefused = true;
    say(words('notKept'));
  }

  const bytesOf = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0) & 255);
  // The bytes as the characters of their codes, a piece at a time (a call takes only so many).
  function textOf(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode(...bytes.slice(i, i + 8192));
    return text;
  }

  // The kept session: its keys and whether it ended; null when there is none or it cannot be read.
  function readKept() {
    if (!storage) return null;
    try {
      const value = JSON.parse(storage.getItem(storageKey));
      if (!value || typeof value.keys !== 'string' || value.keys.length > KEY_LOG_LIMIT) return null;
      return { keys: bytesOf(value.keys), ended: value.ended === true, began: storage.getItem(beganKey) || '' };
    } catch {
      return null;
    }
  }

  let keptSession = readKept();

  function keep() {
    keptSession = { keys: Uint8Array.from(session.keys), ended: session.ended, began: session.began || '' };
    if (!storage) return storageFailed();
    try {
      storage.setItem(storageKey, JSON.stringify({ keys: textOf(session.keys), ended: session.ended }));
      storage.setItem(beganKey, session.began || '');
    } catch {
      storageFailed();
    }
  }

  // ---- the session on the page --------------------------------------------------------------------
  // keys: the keys the program took, as a log (a Uint8Array); back: the length of the log without
  // its last answer; answers: how many were given; all as the program keeps them (its `session`
  // event, ./events.js). A session is the kept one (adopted) once it continues the kept one or a key
  // of it is typed.
  // A session also keeps when it began, its first key, for the report's head (began: the local
  // time, ISO 8601 with its offset; '' where it is not known, a log from a link or a file; null for
  // a new session until its first key).
  let session = null;
  let next = null;  // how the session that starts next begins: its adoption, origin and beginning

  function begin(log, { adopted = false, origin = '', began = log.length ? '' : null } = {}) {
    next = { adopted, origin, began };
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
    const { adopted, origin, began } = next || { adopted: false, origin: '', began: null };
    next = null;
    session = { keys: new Uint8Array(0), back: 0, answers: 0, ended: false, adopted, origin, began, replaying: runtime.replaying };
    shareAddress.hidden = true;
    say(storageRefused ? words('notKept') : '');
    if (origin !== 'link' && location.hash.startsWith('#keys=')) history.replaceState(null, '', location.pathname + location.search);
    update();
  });

  function offerable() {
    const k = keptSession;
    return k && !k.ended && k.keys.length > 0 && !(session && session.adopted) ? k : null;
  }

  function update() {
    const choosing = session === null;
    const empty = choosing || session.keys.length === 0;
    if (buttons.continue) buttons.continue.hidden = !offerable();
    if (buttons.stepBack) buttons.stepBack.disabled = choosing || session.replaying || session.answers === 0;
    if (buttons.share) buttons.share.disabled = empty;
    if (buttons.save) buttons.save.disabled = empty;
  }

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

  async function addressOf(keys) {
    const bytes = Uint8Array.from(keys);
    const packed = typeof CompressionStream === 'function'
      ? `z${base64url(await through(new CompressionStream('deflate'), bytes, Infinity))}`
      : `r${base64url(bytes)}`;
    return `${location.href.split('#')[0]}${fragmentStart}${packed}`;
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

  // ---- what the program tells (through the page's runtime) --------------------------------------
  page.on('session', ({ keys, back, answers, typed }) => {
    if (!session) return;
    Object.assign(session, { keys, back, answers });
    if (!typed) return;  // replayed keys only: the controls are brought up to date when the replay ends
    if (session.began === null) session.began = timeNow();
    // A key typed: this session is the kept one from now on.
    if (!session.adopted) {
      session.adopted = true;
      if (session.origin === 'link') history.replaceState(null, '', location.pathname + location.search);
    }
    keep();
    update();
  });
  page.on('replay-ended', ({ keysLeft }) => {
    if (!session) return;
    session.replaying = false;
    if (keysLeft > 0) say(words('keysLeft', { n: keysLeft }));
    update();
  });
  page.on('log-refused', ({ notice: why }) => say(words('refused', { why })));
  page.on('ended', () => {
    if (!session) return;
    session.ended = true;
    session.replaying = false;
    if (session.adopted) keep();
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

  // The page opened: a session's address replays it; an unfinished kept session is offered before
  // anything starts (the focus on "Продолжить сеанс", so that a habitual ENTER continues it);
  // else the program starts.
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

  async function open() {
    if (!storage) storageFailed();
    if (location.hash.startsWith('#keys=')) return openLink();
    if (offerable()) {
      update();
      page.choosing();
      say(words('offer'));
      if (buttons.continue) buttons.continue.focus();
      return;
    }
    begin(new Uint8Array(0));
  }

  return {
    open,
    // When the session on the screen began, for the report's head: ISO 8601, or '' where not known.
    began: () => (session && session.began) || '',
    // The header's buttons (./controls/sessions.js): `name` is continue, stepBack, share or save.
    bind(name, button) {
      buttons[name] = button;
      update();
    },
    // "Продолжить сеанс": the kept session replayed, and this one from now on.
    continueKept() {
      const k = offerable();
      if (k) begin(k.keys, { adopted: true, began: k.began });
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
      return begin(Uint8Array.from(session.keys), { adopted: session.adopted, origin: session.origin, began: session.began });
    },
  };
}
