// Sessions that last, on the page of one tvlab program (./main.js makes one with createSessions).
//
// What a session shows is a function of the keys typed (no program polls the keyboard or reads
// the clock to decide anything), so the page keeps each program's session as its key log: the bytes
// of an example session file, a byte a key and a line feed as ENTER. The program gets the log to
// replay when it starts (ProgramRuntime.keyLog, ./runtime.js) and replays it itself, as the native programs do
// with --keys (services/core/key_log.h): log keys first, no waits, one painting at the end. It tells
// the page of every key it takes, replayed or typed, and where each answer ended.
//
// The log goes into the browser's storage as keys are typed, and nowhere else. On opening the page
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
import { downloadBlob } from './download.js';

// The page's parts that the session uses (./main.js): page.program, page.start(log) (the program
// anew with the key log, a Uint8Array, replayed), page.on(event, handler) for 'start', 'key',
// 'replay-ended', 'log-refused' and 'ended', page.focusScreen(), page.choosing().
export function createSessions(page) {
  const LOG_LIMIT = 65536;       // the longest log the program replays (kKeyLogLimit)
  const ADDRESS_LIMIT = 8000;    // characters an address may take to travel by mail and chat
  const storageKey = `tvlab.session.${page.program}`;
  const fragmentStart = `#keys=${page.program}.`;
  const byId = (id) => document.getElementById(id);
  const shareAddress = byId('share-address');
  const openInput = byId('open-keys');
  const notice = byId('session-notice');
  // The header's buttons, handed over as ./controls/sessions.js makes them.
  const buttons = {};

  // What the page says about the session, in the page's language (web/language.js).
  const TEXTS = {
    notKept: {
      ru: 'Браузер не даёт хранить данные страницы: сеанс не сохранится, если закрыть её. '
        + 'Ввод можно сохранить кнопкой «Сохранить ввод».',
      en: 'The browser keeps no data of the page: the session is lost when the page is closed. '
        + '"Save keys" keeps its keys.',
    },
    offer: {
      ru: 'Сеанс не закончен: «Продолжить сеанс» вернёт его, «Начать заново» начнёт новый.',
      en: 'The session is not finished: "Continue the session" brings it back, "Start again" begins a new one.',
    },
    tooLongForAddress: {
      ru: (n) => `Сеанс слишком длинный для ссылки (${n} знаков, а в ссылке их не больше ${ADDRESS_LIMIT}): `
        + 'сохраните ввод кнопкой «Сохранить ввод» и передайте файл.',
      en: (n) => `The session is too long for a link (${n} characters; a link takes at most ${ADDRESS_LIMIT}): `
        + 'save its keys with "Save keys" and pass the file on.',
    },
    copied: {
      ru: 'Ссылка на сеанс скопирована: она откроет страницу на этом месте.',
      en: 'The link to the session is copied: it opens the page at this place.',
    },
    copyByHand: {
      ru: 'Ссылка на сеанс в поле рядом: скопируйте её оттуда.',
      en: 'The link to the session is in the field beside: copy it from there.',
    },
    keysLeft: {
      ru: (n) => `Программа завершилась раньше, чем кончился ввод: ${n} клавиш не понадобились.`,
      en: (n) => `The program ended before its keys did: ${n} keys were not needed.`,
    },
    refused: { ru: (why) => `${why} Программа начата заново.`, en: (why) => `${why} The program has started afresh.` },
    linkOfOther: {
      ru: (other) => `Ссылка ведёт к сеансу программы ${other}, а это страница ${page.program}: программа начата заново.`,
      en: (other) => `The link is to a session of ${other}, and this is the page of ${page.program}: the program has started afresh.`,
    },
    linkTooLong: {
      ru: `Сеанс по ссылке длиннее ${LOG_LIMIT} клавиш и не воспроизводится: программа начата заново.`,
      en: `The session of the link is longer than ${LOG_LIMIT} keys and is not replayed: the program has started afresh.`,
    },
    linkUnreadable: {
      ru: 'Этот браузер не может прочитать сжатую ссылку на сеанс: программа начата заново.',
      en: 'This browser cannot read a compressed link to a session: the program has started afresh.',
    },
    linkDamaged: {
      ru: 'Ссылка на сеанс повреждена или обрезана: программа начата заново.',
      en: 'The link to the session is damaged or cut short: the program has started afresh.',
    },
  };
  function text(what, ...args) {
    const language = window.tvlabLanguage && window.tvlabLanguage.current() === 'en' ? 'en' : 'ru';
    const said = TEXTS[what][language];
    return typeof said === 'function' ? said(...args) : said;
  }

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
    say(text('notKept'));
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
      if (!value || typeof value.keys !== 'string' || value.keys.length > LOG_LIMIT) return null;
      return { keys: bytesOf(value.keys), ended: value.ended === true };
    } catch {
      return null;
    }
  }

  let keptSession = readKept();

  function keep() {
    keptSession = { keys: Uint8Array.from(session.keys), ended: session.ended };
    if (!storage) return storageFailed();
    try {
      storage.setItem(storageKey, JSON.stringify({ keys: textOf(session.keys), ended: session.ended }));
    } catch {
      storageFailed();
    }
  }

  // ---- the session on the page --------------------------------------------------------------------
  // keys: the keys the program took, as a log; ends: the length of keys after each answer. A
  // session is the kept one (adopted) once it continues the kept one or a key of it is typed.
  let session = null;
  let next = null;  // how the session that starts next begins: its adoption and origin

  function begin(log, { adopted = false, origin = '' } = {}) {
    next = { adopted, origin };
    page.start(log);
  }

  // Every start of the program begins a session: one that begin() asked for, or a new one (the
  // restart button, a start after the end).
  page.on('start', (runtime) => {
    const { adopted, origin } = next || { adopted: false, origin: '' };
    next = null;
    session = { keys: [], ends: [], ended: false, adopted, origin, replaying: runtime.replaying };
    shareAddress.hidden = true;
    say(storageRefused ? text('notKept') : '');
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
    if (buttons.stepBack) buttons.stepBack.disabled = choosing || session.replaying || session.ends.length === 0;
    if (buttons.share) buttons.share.disabled = empty;
    if (buttons.save) buttons.save.disabled = empty;
  }

  // The log of the session as it was before its last answer (and any keys typed after it).
  function withoutLastAnswer() {
    const ends = session.ends;
    return Uint8Array.from(session.keys.slice(0, ends.length >= 2 ? ends[ends.length - 2] : 0));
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
      return await through(new DecompressionStream('deflate'), fromBase64url(packed.slice(1)), LOG_LIMIT);
    } catch (error) {
      throw new Error(error.message === 'too long' ? 'too long' : 'damaged');
    }
  }

  function linkProblem(what) {
    if (what.startsWith('other:')) return text('linkOfOther', what.slice(6));
    if (what === 'too long') return text('linkTooLong');
    if (what === 'unreadable') return text('linkUnreadable');
    return text('linkDamaged');
  }

  async function share() {
    if (!session || session.keys.length === 0) return;
    const keys = session.keys.slice();
    const address = await addressOf(keys);
    if (address.length > ADDRESS_LIMIT) {
      shareAddress.hidden = true;
      say(text('tooLongForAddress', address.length));
      return;
    }
    shareAddress.value = address;
    shareAddress.hidden = false;
    shareAddress.select();
    try {
      await navigator.clipboard.writeText(address);
      say(text('copied'));
    } catch {
      say(text('copyByHand'));
    }
  }

  // ---- what the program tells (through the page's runtime) --------------------------------------
  page.on('key', (code, replayed, endsAnswer) => {
    if (!session) return;
    session.keys.push(code === 13 ? 10 : code);
    if (endsAnswer) session.ends.push(session.keys.length);
    if (replayed) return;  // the controls are brought up to date when the replay ends
    // A key typed: this session is the kept one from now on.
    if (!session.adopted) {
      session.adopted = true;
      if (session.origin === 'link') history.replaceState(null, '', location.pathname + location.search);
    }
    keep();
    update();
  });
  page.on('replay-ended', (keysLeft) => {
    if (!session) return;
    session.replaying = false;
    if (keysLeft > 0) say(text('keysLeft', keysLeft));
    update();
  });
  page.on('log-refused', (message) => say(text('refused', message)));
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
    begin(new Uint8Array(await file.slice(0, LOG_LIMIT + 1).arrayBuffer()), { origin: 'file' });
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
      say(text('offer'));
      if (buttons.continue) buttons.continue.focus();
      return;
    }
    begin(new Uint8Array(0));
  }

  return {
    open,
    // The header's buttons (./controls/sessions.js): `name` is continue, stepBack, share or save.
    bind(name, button) {
      buttons[name] = button;
      update();
    },
    // "Продолжить сеанс": the kept session replayed, and this one from now on.
    continueKept() {
      const k = offerable();
      if (k) begin(k.keys, { adopted: true });
      page.focusScreen();
    },
    // "Шаг назад": the session without its last answer. The longer session stays the kept one
    // (offered to continue) until a key is typed after the step.
    stepBack() {
      if (session && session.ends.length > 0) begin(withoutLastAnswer());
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
      return begin(Uint8Array.from(session.keys), { adopted: session.adopted, origin: session.origin });
    },
  };
}
