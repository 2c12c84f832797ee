// The page of one tvlab program: starts the program (./loader.js), shows its screen on the canvas
// (./canvas.js), feeds it keys (./keyboard.js, the keypad) and time (./runtime.js), tells screen
// readers what is new (./announce.js), keeps the session as its key log (./sessions.js) and builds
// the header's buttons (./controls.js).
//
// The automation interface (tests and users' scripts rely on it): the canvas #screen, the text
// mirror #screen-text, the buttons of the header (#save-frame, #save-text, #restart, #fullscreen,
// #keypad-toggle, ...), and on <body> data-state = running | waiting-key | waiting-line | ended
// (| choosing, ./sessions.js), with data-status = the exit status once ended, and data-replaying
// while a replay runs; keys typed anywhere on the page reach the program.
import { Announcer } from './announce.js';
import { ScreenCanvas } from './canvas.js';
import { buildControls } from './controls.js';
import { ENTER, cp866Codes } from './keys.js';
import { routeKeys, watchKeyboard } from './keyboard.js';
import { LoadError, runProgram } from './loader.js';
import { ProgramRuntime } from './runtime.js';
import { createSessions } from './sessions.js';

const body = document.body;
const program = body.dataset.program;
const element = (id) => document.getElementById(id);
const mirror = element('screen-text');
const field = element('keyboard');
const loading = element('loading');
const hint = element('hint');
const endedNotice = element('ended');
const keypad = element('keypad');
const touch = window.matchMedia('(pointer: coarse)').matches;

const screen = new ScreenCanvas(element('screen'), element('cursor'));
const announcer = new Announcer(element('announce'));
let codes = null;
let runtime = null;
let shownText = -1;

// ---- events for the page's parts --------------------------------------------------------------
// start(runtime), typed(code, runtime) for every key the page hands the program, key(code,
// replayed, endsAnswer, runtime) for every key the program takes (the log's too),
// replay-ended(keysLeft, runtime), log-refused(notice, runtime), wait(state, runtime),
// ended(status, runtime), fullscreen().
const handlers = new Map();
function on(event, handler) {
  if (!handlers.has(event)) handlers.set(event, []);
  handlers.get(event).push(handler);
}
function emit(event, ...args) {
  for (const handler of handlers.get(event) || []) handler(...args);
}

function setState(state) {
  if (body.dataset.state !== state) body.dataset.state = state;
}

// ---- what the page shows around the screen ----------------------------------------------------

// The page's own texts in the language of the page (web/language.js), Russian without it.
const english = () => Boolean(window.tvlabLanguage) && window.tvlabLanguage.current() === 'en';
const say = (russian, inEnglish) => (english() ? inEnglish : russian);

const HINTS = {
  'waiting-line': touch
    ? ['Наберите число (несколько — через запятую) и нажмите ENTER на клавиатуре страницы.',
      'Type the number (several: separated by commas) and press ENTER on the keypad of the page.']
    : ['Наберите число (несколько — через запятую) и нажмите ENTER.', 'Type the number (several: separated by commas) and press ENTER.'],
  'waiting-key': touch
    ? ['Коснитесь экрана или нажмите ENTER, чтобы продолжить.', 'Touch the screen or press ENTER to go on.']
    : ['Нажмите ENTER, чтобы продолжить.', 'Press ENTER to go on.'],
  running: ['Программа показывает… Нажатые клавиши не пропадут.', 'The program is showing… Keys typed meanwhile are kept.'],
};

let shownHint = null;
function showHint(state) {
  const text = HINTS[state] ? say(...HINTS[state]) : '';
  if (shownHint !== text) hint.textContent = text;
  shownHint = text;
}

function showText(current) {
  const changes = current.textChanges();
  if (changes === shownText) return;
  shownText = changes;
  mirror.textContent = current.screenText();
}

function showEnded(how) {
  endedNotice.querySelector('.how').textContent = how;
  endedNotice.hidden = false;
}

// ---- the keypad: it types as the keyboard does and keeps the keyboard with the screen ----------

const keypadListeners = [];
const keypadControl = {
  shown: () => !keypad.hidden,
  show(shown) {
    keypad.hidden = !shown;
    for (const listener of keypadListeners) listener(shown);
  },
  onChange: (listener) => keypadListeners.push(listener),
};
keypad.addEventListener('pointerdown', (event) => event.preventDefault());
keypad.addEventListener('click', (event) => {
  const button = event.target.closest('button[data-key]');
  if (!button) return;
  type([Number(button.dataset.key)]);
  focusScreen();
});

// ---- the program ------------------------------------------------------------------------------

function type(keys) {
  if (!runtime) return;
  for (const code of keys) runtime.key(code);
}

function focusScreen() {
  field.focus({ preventScroll: true });
}

const hooks = {
  attached(current) {
    if (!codes) codes = cp866Codes(current.cp866Chars());
    screen.show(current);
    screen.request();
  },
  waiting(state, current) {
    screen.paintNow();
    setState(state);
    showHint(state);
    announcer.at(current.screenText(), state === 'waiting-line' && current.inLine);
    emit('wait', state, current);
  },
  running() {
    setState('running');
    showHint('running');
  },
  changed() {
    screen.request();
  },
  typed(code, current) {
    emit('typed', code, current);
  },
  key(code, replayed, endsAnswer, current) {
    emit('key', code, replayed, endsAnswer, current);
  },
  replayEnded(keysLeft, current) {
    delete body.dataset.replaying;
    current.replayPainted = false;
    screen.request();
    emit('replay-ended', keysLeft, current);
  },
  logRefused(notice, current) {
    emit('log-refused', notice, current);
  },
  ended(status, current) {
    screen.paintNow();
    body.dataset.status = String(status);
    setState('ended');
    showHint('ended');
    const how = status === 1 ? 'endedAfterError' : 'ended';
    showEnded(window.tvlabLanguage ? window.tvlabLanguage.says(how)
      : { ended: 'Программа завершилась.', endedAfterError: 'Программа завершилась после сообщения об ошибке вычислений.' }[how]);
    announcer.say(endedNotice.querySelector('.how').textContent);
    emit('ended', status, current);
  },
};

screen.painted = (current) => {
  if (current.replayPainted === false) {
    current.replayPainted = true;
    performance.mark('tvlab-replay-painted');  // the one painting after a replay, for the benchmarks
  }
  if (!loading.hidden && current === runtime && !current.replaying) {
    loading.hidden = true;
    performance.mark('tvlab-first-frame');  // for the benchmarks
    setTimeout(registerServiceWorker, 1000);
  }
  showText(current);
};

// The program could not be loaded, or failed while it ran: said in the picture and below it.
function failed(current, error) {
  if (!current.live) return;
  const loadFailure = error instanceof LoadError;
  if (!loadFailure) console.error(error);
  const why = error && error.message ? error.message : String(error);
  const message = loadFailure ? say(`программа не загрузилась: ${error.message}.`, `the program did not load: ${error.english}.`)
    : say(`программа остановилась из-за внутренней ошибки: ${why}.`, `the program stopped on an internal error: ${why}.`);
  loading.textContent = message;
  loading.classList.add('failure');
  loading.hidden = false;
  current.retire();
  delete body.dataset.replaying;
  body.dataset.status = '2';
  setState('ended');
  showHint('ended');
  showEnded(loadFailure ? say('Программа не запустилась.', 'The program did not start.') : say('Программа остановилась.', 'The program stopped.'));
  announcer.say(message);
  emit('ended', 2, current);
}

// Starts the program anew, with the key log (a Uint8Array) replayed first.
function start(log = new Uint8Array(0)) {
  if (runtime) runtime.retire();
  const current = new ProgramRuntime(hooks);
  current.replay(log);
  runtime = current;
  if (current.replaying) body.dataset.replaying = '';
  else delete body.dataset.replaying;
  shownText = -1;
  endedNotice.hidden = true;
  loading.textContent = say('Программа загружается…', 'Loading the program…');
  loading.classList.remove('failure');
  loading.hidden = false;
  delete body.dataset.status;
  setState('running');
  showHint('running');
  mirror.textContent = '';
  announcer.reset();
  screen.show(null);
  const module = {
    tvlab: current,
    print: () => {},
    printErr: (line) => console.warn(`${program}: ${line}`),
  };
  current.module = module;
  emit('start', current);
  runProgram(program, module)
    .then((status) => current.ended(status))
    .catch((error) => failed(current, error));
  focusScreen();
}

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else if (element('stage').requestFullscreen) element('stage').requestFullscreen().catch(() => {});
  focusScreen();
}

// Tapping or clicking the picture gives the keyboard to the screen; at a frame that waits for a
// key ("ENTER"), it moves on.
element('picture').addEventListener('click', () => {
  focusScreen();
  if (body.dataset.state === 'waiting-key') type([ENTER]);
});

const page = {
  program,
  runtime: () => runtime,
  start: (log) => start(log),
  type,
  focusScreen,
  toggleFullscreen,
  setState,
  // Nothing runs while the page waits for the choice between continuing a session and a new start.
  choosing() {
    setState('choosing');
    loading.hidden = true;
    showHint('choosing');
  },
  on,
  keypad: keypadControl,
};
page.sessions = createSessions(page);

// A phone's compact header: the buttons behind "Меню", folded again after one is used.
const header = document.querySelector('header');
const menuToggle = element('menu-toggle');
function openMenu(open) {
  header.classList.toggle('menu-open', open);
  menuToggle.setAttribute('aria-expanded', String(open));
}
menuToggle.addEventListener('click', () => openMenu(!header.classList.contains('menu-open')));
element('controls').addEventListener('click', (event) => {
  if (event.target.closest('button')) openMenu(false);
});

routeKeys({ field, codes: () => codes, type, shortcut: (name) => emit(name) });
watchKeyboard(field, (on) => { body.dataset.keyboard = on ? 'screen' : 'away'; });
buildControls(element('controls'), page);
endedNotice.querySelector('.again').addEventListener('click', () => page.sessions.restartFresh());
// A change of language starts the program again in it, with the session's keys replayed up to
// where it was.
if (window.tvlabLanguage) window.tvlabLanguage.onChange(() => page.sessions.restartWithThisLog());
keypadControl.show(touch);

// The site installs as an app and works offline through its service worker (not a page opened
// from disk, nor the single-file page, which has no manifest). It is registered once the program
// shows its first frame, so that its download of the site does not hold up the program's.
let serviceWorkerAsked = false;
function registerServiceWorker() {
  if (serviceWorkerAsked) return;
  serviceWorkerAsked = true;
  if ('serviceWorker' in navigator && document.querySelector('link[rel="manifest"]') && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

page.sessions.open();
